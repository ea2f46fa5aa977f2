// Tests of the serial-port writer, driven on a pseudo-terminal that each test opens, so that the
// suite needs no serial device: the bytes and line settings that arrive, the refused arguments,
// ports that are missing or refuse the settings, the presence check and the write time-out.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cwchar>
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "platform/PlatformTestHelpers.h"
#include "platform/SerialPort.h"
#include "values/TextEncoding.h"

namespace {

constexpr int32_t kWaitForBytesMs = 5000;
constexpr char kMarker = '#';

// A pseudo-terminal: the writer opens its slave by path, the test reads the master.
class PseudoTerminal {
public:
    PseudoTerminal() {
        char name[256] = {};
        if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) return;
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        path_ = name;
        wchar_t* wide = NewByteWcsFromChars(name, static_cast<int32_t>(path_.size()));
        widePath_ = wide;
        FreeWcs(&wide);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    ~PseudoTerminal() {
        if (slave_ >= 0) close(slave_);
        if (master_ >= 0) close(master_);
    }

    [[nodiscard]] bool isOpen() const { return master_ >= 0; }
    [[nodiscard]] const wchar_t* portName() const { return widePath_.c_str(); }
    [[nodiscard]] int slave() const { return slave_; }

    // Reads until count bytes have arrived or none come for a long while.
    std::string read(size_t count) const {
        std::string received;
        while (received.size() < count) {
            pollfd fd{master_, POLLIN, 0};
            if (poll(&fd, 1, kWaitForBytesMs) <= 0) break;
            char buffer[4096];
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            received.append(buffer, static_cast<size_t>(n));
        }
        return received;
    }

    // Whether nothing arrived before a marker that the test itself sends now: proof that an
    // earlier call wrote nothing, without waiting for a time.
    bool nothingArrived() const {
        if (::write(slave_, &kMarker, 1) != 1) return false;
        return read(1) == std::string(1, kMarker);
    }

    [[nodiscard]] termios settings() const {
        termios current{};
        tcgetattr(slave_, &current);
        return current;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
    std::wstring widePath_;
};

struct Line {
    int32_t baud = 19200;
    int32_t bits = 8;
    int32_t stopBits = 0;
    int32_t parity = 0;
    int32_t handshake = 0;
};

Result Write(const std::string& data, const wchar_t* port, const wchar_t** error, Line line) {
    return WriteStringToSerialPort(data.data(), static_cast<int32_t>(data.size()), port, error,
                                   line.baud, line.bits, line.stopBits, line.parity,
                                   line.handshake);
}

// The message as bytes for the equality checks (the messages are ASCII).
std::string Narrow(const wchar_t* text) {
    return BytesFromUtf8Wcs(text != nullptr ? text : L"");
}

}  // namespace

struct SerialPortFixture : TestFixture {};

// The whole open, configure, write and close road with the arguments the page's script method
// uses for two stop bits.
TEST_F(SerialPort, OpenClose) {
    PseudoTerminal port;
    CHECK(port.isOpen());
    const wchar_t* error = L"OKAY!";
    const std::string hello = "hello world";
    CHECK_EQUAL(Ok, Write(hello, port.portName(), &error, {19200, 8, 2, 0, 0}));
    CHECK_EQUAL("OKAY!", Narrow(error).c_str());
    CHECK_EQUAL(hello.c_str(), port.read(hello.size()).c_str());
    const termios settings = port.settings();
    CHECK(cfgetospeed(&settings) == B19200);
    CHECK_EQUAL_HEX(CS8, settings.c_cflag & CSIZE);
    CHECK_EQUAL_HEX(CSTOPB, settings.c_cflag & CSTOPB);
    CHECK_EQUAL_HEX(0, settings.c_cflag & (PARENB | CRTSCTS));
}

// Every byte arrives as it was given, line ends, NUL and 0xFF included, at either baud rate and
// with either number of stop bits.
TEST_F(SerialPort, BytesAndLineSettingsArriveUnchanged) {
    struct Case {
        int32_t baud;
        int32_t stopBits;
        speed_t speed;
        tcflag_t stopFlag;
    };
    constexpr Case kCases[] = {{9600, 0, B9600, 0},
                               {9600, 2, B9600, CSTOPB},
                               {19200, 0, B19200, 0},
                               {19200, 2, B19200, CSTOPB}};
    const std::string data("line\nend\r\n\0\xff\x7f", 13);
    for (const Case& c : kCases) {
        PseudoTerminal port;
        CHECK(port.isOpen());
        const wchar_t* error = L"";
        CHECK_EQUAL(Ok, Write(data, port.portName(), &error, {c.baud, 8, c.stopBits, 0, 0}));
        const std::string received = port.read(data.size());
        CHECK_EQUAL(data.size(), received.size());
        CHECK(received == data);
        const termios settings = port.settings();
        CHECK_EQUAL(static_cast<int32_t>(c.speed), static_cast<int32_t>(cfgetospeed(&settings)));
        CHECK_EQUAL_HEX(c.stopFlag, settings.c_cflag & CSTOPB);
        CHECK_EQUAL_HEX(0, settings.c_oflag & OPOST);
        CHECK_EQUAL_HEX(0, settings.c_iflag & (IXON | IXOFF));
    }
}

// Arguments the writer refuses before it opens anything, ports that are not there and ports that
// refuse the settings: each gives its message, and nothing reaches the line.
TEST_F(SerialPort, RefusedArgumentsAndPortsWriteNothing) {
    PseudoTerminal port;
    CHECK(port.isOpen());
    const ScratchFolder scratch(L"serial");
    CHECK(scratch.isReady());
    const std::wstring missing = scratch.join(L"no-such-port");
    const std::wstring folder = scratch.path();
    struct Case {
        const wchar_t* port;
        Line line;
        const char* message;
    };
    const Case cases[] = {
        {port.portName(), {4800, 8, 0, 0, 0}, "Bad BAUD RATE specified."},
        {missing.c_str(), {4800, 8, 0, 0, 0}, "Bad BAUD RATE specified."},
        {port.portName(), {19200, 7, 0, 0, 0}, "Bad BITS PER BYTE specified."},
        {missing.c_str(), {19200, 8, 0, 0, 0}, "Serial port not found."},
        {L"ttyS0", {19200, 8, 0, 0, 0}, "Serial port not found."},
        {L"COM0", {19200, 8, 0, 0, 0}, "Serial port not found."},
        {folder.c_str(), {19200, 8, 0, 0, 0}, "Serial communication error (Is a directory)"},
        // 1.5 stop bits do not go with 8 data bits.
        {port.portName(), {19200, 8, 1, 0, 0}, "Error reading COM port."},
        {port.portName(), {19200, 8, 0, 5, 0}, "Error reading COM port."},
        // A pseudo-terminal keeps no parity bit: the port does not take the setting.
        {port.portName(), {9600, 8, 0, 2, 0}, "Error reading COM port."},
        // The presence check: a line without modem status has no device answering.
        {port.portName(), {9600, 8, 0, 0, 1}, "No carrier detected."},
    };
    for (const Case& c : cases) {
        const wchar_t* error = L"OKAY!";
        CHECK_EQUAL(1, Write("refused", c.port, &error, c.line));
        CHECK_EQUAL(c.message, Narrow(error).c_str());
        CHECK(port.nothingArrived());
    }
    const wchar_t* untouched = L"OKAY!";
    CHECK_EQUAL(1,
                WriteStringToSerialPort(nullptr, 3, port.portName(), &untouched, 9600, 8, 0, 0, 0));
    CHECK_EQUAL("Error writing data.", Narrow(untouched).c_str());
    CHECK_EQUAL(1, Write("no text wanted", missing.c_str(), nullptr, {}));
}

// A file that is no serial port is opened but not written to.
TEST_F(SerialPort, FileThatIsNoPortKeepsItsBytes) {
    const ScratchFolder scratch(L"serial");
    CHECK(scratch.isReady());
    const std::wstring path = scratch.join(L"not-a-port.txt");
    CHECK(WriteFileBytes(scratch.bytes(L"not-a-port.txt"), "kept"));
    const wchar_t* error = L"";
    CHECK_EQUAL(1, Write("overwritten", path.c_str(), &error, {}));
    CHECK_EQUAL("Error reading COM port.", Narrow(error).c_str());
    CHECK_EQUAL("kept", FileBytes(scratch.bytes(L"not-a-port.txt")).c_str());
}

// A line whose output is held (as a device holds it off): the write gives up after its time-out
// instead of blocking, and what it could not send does not arrive later.
TEST_F(SerialPort, HeldLineTimesOut) {
    PseudoTerminal port;
    CHECK(port.isOpen());
    CHECK(tcflow(port.slave(), TCOOFF) == 0);
    const wchar_t* error = L"";
    CHECK_EQUAL(1, Write("0123456789", port.portName(), &error, {}));
    CHECK_EQUAL("Error completing write operation.", Narrow(error).c_str());
    CHECK(tcflow(port.slave(), TCOON) == 0);
    CHECK(port.nothingArrived());
}

TEST_F(SerialPort, ZeroBytesSucceedOnAPortThatConfigures) {
    PseudoTerminal port;
    CHECK(port.isOpen());
    const wchar_t* error = L"OKAY!";
    CHECK_EQUAL(Ok, Write("", port.portName(), &error, {9600, 8, 0, 0, 0}));
    CHECK_EQUAL("OKAY!", Narrow(error).c_str());
    CHECK(port.nothingArrived());
}

TEST_F(SerialPort, PerByteTimes) {
    struct Case {
        int32_t baud;
        int32_t stopBits;
        int32_t parity;
        int32_t milliseconds;
    };
    constexpr Case kCases[] = {
        {9600, 0, 0, 6}, {9600, 2, 0, 7}, {19200, 0, 0, 3}, {19200, 2, 0, 4}, {9600, 2, 2, 7}};
    for (const Case& c : kCases) {
        CHECK_EQUAL(c.milliseconds, SerialPortPerByteMilliseconds(c.baud, 8, c.stopBits, c.parity));
    }
}

TEST_F(SerialPort, PortNamesAndDevices) {
    struct Case {
        const wchar_t* name;
        const char* device;
    };
    constexpr Case kCases[] = {
        {L"COM1", "/dev/ttyS0"},
        {L"com3", "/dev/ttyS2"},
        {L"\\\\.\\COM10", "/dev/ttyS9"},
        {L"COM256", "/dev/ttyS255"},
        {L"COM0", ""},
        {L"COM257", ""},
        {L"COM01", ""},
        {L"COM", ""},
        {L"COM1x", ""},
        {L"/dev/ttyUSB0", "/dev/ttyUSB0"},
        {L"ttyS0", ""},
        {L"", ""},
    };
    for (const Case& c : kCases) {
        CHECK_EQUAL(c.device, SerialDevicePathFromPortName(c.name).c_str());
    }
    CHECK_EQUAL("", SerialDevicePathFromPortName(nullptr).c_str());
}

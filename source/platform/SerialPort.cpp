// SerialPort: one open, configure, write and close of a serial device per call, on termios.
#include "platform/SerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cwchar>
#include <string_view>

#include "platform/FileDescriptor.h"
#include "platform/ProcessHelpers.h"
#include "values/TextEncoding.h"
#include "values/TextUtilities.h"

namespace {

constexpr wchar_t kBadBaudRate[] = L"Bad BAUD RATE specified.";
constexpr wchar_t kBadBitsPerByte[] = L"Bad BITS PER BYTE specified.";
constexpr wchar_t kPortNotFound[] = L"Serial port not found.";
constexpr wchar_t kNoCarrier[] = L"No carrier detected.";
// Reading and setting the line state report the same text: the caller cannot act differently.
constexpr wchar_t kErrorReadingPort[] = L"Error reading COM port.";
constexpr wchar_t kErrorWriting[] = L"Error writing data.";
constexpr wchar_t kWriteIncomplete[] = L"Error completing write operation.";

constexpr int32_t kCommunicationErrorCapacity = 1024;
constexpr int32_t kBitsPerByte = 8;
constexpr int32_t kHandshakeOn = 1;
// Every write may take this long on top of its per-byte time.
constexpr int64_t kWriteTimeoutConstantMs = 50;

struct BaudRow {
    int32_t baud;
    speed_t speed;
};
constexpr std::array kBaudRates{BaudRow{9600, B9600}, BaudRow{19200, B19200}};

// The flags a stop-bits or parity code stands for. Codes of no row are refused by the port, as
// the system's own port driver refuses them (1.5 stop bits cannot go with 8 data bits).
struct CodeRow {
    int32_t code;
    tcflag_t flags;
};
constexpr std::array kStopBits{CodeRow{0, 0}, CodeRow{2, CSTOPB}};
constexpr std::array kParities{CodeRow{0, 0}, CodeRow{1, PARENB | PARODD}, CodeRow{2, PARENB},
                               CodeRow{3, PARENB | CMSPAR | PARODD}, CodeRow{4, PARENB | CMSPAR}};
// The line settings this writer decides; a port that does not take all of them is refused.
constexpr tcflag_t kDecidedFlags = CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS;

template <size_t N>
const CodeRow* FindCode(const std::array<CodeRow, N>& rows, int32_t code) {
    for (const CodeRow& row : rows) {
        if (row.code == code) return &row;
    }
    return nullptr;
}

const BaudRow* FindBaud(int32_t baud) {
    for (const BaudRow& row : kBaudRates) {
        if (row.baud == baud) return &row;
    }
    return nullptr;
}

// The one process-wide buffer of the formatted communication error.
const wchar_t* CommunicationError(int error) {
    static wchar_t buffer[kCommunicationErrorCapacity];
    std::wstring text =
        std::wstring(L"Serial communication error (") + FormatSystemMessage(error) + L")";
    text.resize(std::min<size_t>(text.size(), kCommunicationErrorCapacity - 1));
    std::wmemcpy(buffer, text.c_str(), text.size() + 1);
    return buffer;
}

Result Fail(const wchar_t** errorText, const wchar_t* message) {
    if (errorText != nullptr) *errorText = message;
    return 1;
}

bool ParseComNumber(std::wstring_view digits, int32_t* number) {
    if (digits.empty() || digits.size() > 3 || digits[0] == L'0') return false;
    int32_t value = 0;
    for (wchar_t c : digits) {
        if (c < L'0' || c > L'9') return false;
        value = value * 10 + (c - L'0');
    }
    if (value > 256) return false;
    *number = value;
    return true;
}

bool StartsWithComIgnoringCase(std::wstring_view name) {
    if (name.size() < 3) return false;
    constexpr std::wstring_view kCom = L"com";
    for (size_t i = 0; i < kCom.size(); ++i) {
        if (asciiToLower(name[i]) != kCom[i]) return false;
    }
    return true;
}

// A missing device node, or one behind which no device is, is a port that is not there.
bool IsMissingDevice(int error) {
    return error == ENOENT || error == ENXIO || error == ENODEV;
}

// The port is opened without blocking, so that a line without carrier cannot hold the open, and
// without becoming the process's controlling terminal.
int OpenPort(const std::string& path) {
    for (;;) {
        const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0 || errno != EINTR) return fd;
    }
}

bool DeviceAnswers(int fd) {
    int lines = 0;
    if (ioctl(fd, TIOCMGET, &lines) != 0) return false;
    return (lines & TIOCM_CTS) != 0 && (lines & TIOCM_DSR) != 0;
}

// The bytes go out exactly as given: the line is raw (no output processing, no software flow
// control), as the firing systems on the other end expect. The modem lines other than CTS never
// stop or hang up the write (CLOCAL); the presence check has looked at them already.
Result ConfigurePort(int fd, speed_t speed, tcflag_t stopBits, tcflag_t parity, bool handshake) {
    termios settings{};
    if (tcgetattr(fd, &settings) != 0) return 1;
    cfmakeraw(&settings);
    if (cfsetispeed(&settings, speed) != 0 || cfsetospeed(&settings, speed) != 0) return 1;
    const tcflag_t decided = CS8 | stopBits | parity | (handshake ? CRTSCTS : 0);
    settings.c_cflag = (settings.c_cflag & ~kDecidedFlags) | decided | CREAD | CLOCAL;
    if (tcsetattr(fd, TCSANOW, &settings) != 0) return 1;
    // tcsetattr succeeds when any one change is taken; read back what the port really holds.
    termios applied{};
    if (tcgetattr(fd, &applied) != 0) return 1;
    if ((applied.c_cflag & kDecidedFlags) != decided) return 1;
    if (cfgetospeed(&applied) != speed) return 1;
    // A port without modem lines (a pseudo-terminal) has no DTR to set; that is no failure.
    const int dtr = TIOCM_DTR;
    ioctl(fd, handshake ? TIOCMBIS : TIOCMBIC, &dtr);
    return Ok;
}

using Clock = std::chrono::steady_clock;

int RemainingMs(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<int64_t>(left, 1 << 30));
}

// Writes until every byte is handed to the port, the deadline passes or the write fails. Gives
// the number of bytes written, or -1 when the port reported an error.
int64_t WriteUntil(int fd, const char* bytes, int64_t count, Clock::time_point deadline) {
    int64_t written = 0;
    while (written < count) {
        const ssize_t n = write(fd, bytes + written, static_cast<size_t>(count - written));
        if (n > 0) {
            written += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) return -1;
        const int wait = RemainingMs(deadline);
        if (wait == 0) break;
        pollfd port{fd, POLLOUT, 0};
        const int ready = poll(&port, 1, wait);
        if (ready < 0 && errno != EINTR) return -1;
        if (ready > 0 && (port.revents & (POLLERR | POLLNVAL)) != 0) return -1;
    }
    return written;
}

// Waits until the port has sent what it holds; false when bytes are still queued at the
// deadline. A port that cannot tell its queue counts as sent.
bool DrainUntil(int fd, Clock::time_point deadline) {
    for (;;) {
        int queued = 0;
        if (ioctl(fd, TIOCOUTQ, &queued) != 0 || queued == 0) return true;
        if (RemainingMs(deadline) == 0) return false;
        poll(nullptr, 0, 1);
    }
}

}  // namespace

int32_t SerialPortPerByteMilliseconds(int32_t baudRate, int32_t bitsPerByte, int32_t stopBitsCode,
                                      int32_t parityCode) {
    if (baudRate <= 0) return 0;
    const int64_t frameBits =
        int64_t{bitsPerByte} + 1 + (parityCode != 0 ? 1 : 0) + (stopBitsCode != 0 ? 1 : 0);
    // frameBits * 1000 / baud * 1.5 * 4, rounded up, in integers so that no rounding of a
    // fraction can lift an exact result to the next millisecond.
    const int64_t scaled = frameBits * 6000;
    return static_cast<int32_t>((scaled + baudRate - 1) / baudRate);
}

std::string SerialDevicePathFromPortName(const wchar_t* portName) {
    if (portName == nullptr) return {};
    const std::wstring_view name(portName);
    constexpr std::wstring_view kDevicePrefix = L"\\\\.\\";
    std::wstring_view device = name;
    if (device.starts_with(kDevicePrefix)) device.remove_prefix(kDevicePrefix.size());
    int32_t number = 0;
    if (StartsWithComIgnoringCase(device) && ParseComNumber(device.substr(3), &number)) {
        return "/dev/ttyS" + std::to_string(number - 1);
    }
    if (name.empty() || name[0] != L'/') return {};
    char* bytes = nullptr;
    if (NewMultiByteFromUtf16Wcs(portName, static_cast<int32_t>(name.size()), &bytes,
                                 CodePageUtf8) != Ok) {
        return {};
    }
    std::string path = bytes;
    FreeChars(&bytes);
    return path;
}

Result WriteStringToSerialPort(const char* bytes, int32_t count, const wchar_t* portName,
                               const wchar_t** errorText, int32_t baudRate, int32_t bitsPerByte,
                               int32_t stopBitsCode, int32_t parityCode, int32_t handshake) {
    const BaudRow* baud = FindBaud(baudRate);
    if (baud == nullptr) return Fail(errorText, kBadBaudRate);
    if (bitsPerByte != kBitsPerByte) return Fail(errorText, kBadBitsPerByte);
    if (count < 0 || (count > 0 && bytes == nullptr)) return Fail(errorText, kErrorWriting);

    const std::string path = SerialDevicePathFromPortName(portName);
    if (path.empty()) return Fail(errorText, kPortNotFound);
    const int fd = OpenPort(path);
    if (fd < 0) {
        const int error = errno;
        return Fail(errorText, IsMissingDevice(error) ? kPortNotFound : CommunicationError(error));
    }
    const FileDescriptor port(fd);  // closed on every path from here

    const bool withHandshake = handshake == kHandshakeOn;
    if (withHandshake && !DeviceAnswers(fd)) return Fail(errorText, kNoCarrier);
    const CodeRow* stopBits = FindCode(kStopBits, stopBitsCode);
    const CodeRow* parity = FindCode(kParities, parityCode);
    if (stopBits == nullptr || parity == nullptr ||
        ConfigurePort(fd, baud->speed, stopBits->flags, parity->flags, withHandshake) != Ok) {
        return Fail(errorText, kErrorReadingPort);
    }

    const int64_t perByteMs =
        SerialPortPerByteMilliseconds(baudRate, bitsPerByte, stopBitsCode, parityCode);
    const auto deadline =
        Clock::now() + std::chrono::milliseconds(perByteMs * count + kWriteTimeoutConstantMs);
    const int64_t written = WriteUntil(fd, bytes, count, deadline);
    if (written < 0) return Fail(errorText, kErrorWriting);
    if (written < count || !DrainUntil(fd, deadline)) {
        // What did not go out in time is dropped, so that closing the port does not wait for it.
        tcflush(fd, TCOFLUSH);
        return Fail(errorText, kWriteIncomplete);
    }
    return Ok;
}

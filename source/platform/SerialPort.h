// SerialPort: writes one string to a device on a serial port. Each call is one whole exchange:
// open, configure, optionally check that the device is there, write, close; nothing stays open.
#pragma once

#include <cstdint>
#include <string>

#include "maths/Common.h"

// Writes count bytes to the port at baudRate (9600 or 19200) with bitsPerByte (8) data bits.
// stopBitsCode is 0 for one stop bit, 2 for two; parityCode 0 none, 1 odd, 2 even, 3 mark,
// 4 space. handshake 1 switches on the hardware handshake and first checks that the device
// answers (CTS and DSR on); other values switch both off. Ok when every byte was written within
// the time allowed; otherwise 1 with *errorText (when errorText is given) set to a constant
// message, or to the one process-wide buffer of the communication error, which the next such
// failure overwrites. *errorText is left alone on success.
Result WriteStringToSerialPort(const char* bytes, int32_t count, const wchar_t* portName,
                               const wchar_t** errorText, int32_t baudRate, int32_t bitsPerByte,
                               int32_t stopBitsCode, int32_t parityCode, int32_t handshake);

// The device a port name stands for: "COMn" (also "\\.\COMn", any case, n from 1 to 256) is
// /dev/ttyS(n-1); an absolute path is taken as it is; any other name stands for no device
// (empty).
std::string SerialDevicePathFromPortName(const wchar_t* portName);

// The write time allowed per byte, in milliseconds: four times and a half again the time the
// byte's frame takes at the baud rate, rounded up. The frame counts the start bit, the data
// bits, a parity bit when there is one, and one more bit for a stop-bits code other than 0.
int32_t SerialPortPerByteMilliseconds(int32_t baudRate, int32_t bitsPerByte, int32_t stopBitsCode,
                                      int32_t parityCode);

// Utf8WcsPath: byte for character.
#include "platform/Utf8WcsPath.h"

// Widens each byte to one character and back; the cast through unsigned char keeps 0xC3 as 0x00C3
// where char is signed.
std::wstring Utf8WcsFromBytes(const std::string& bytes) {
    std::wstring path;
    for (const char byte : bytes) path += static_cast<wchar_t>(static_cast<unsigned char>(byte));
    return path;
}

std::string BytesFromUtf8Wcs(const std::wstring& path) {
    std::string bytes;
    for (const wchar_t unit : path) bytes += static_cast<char>(unit);
    return bytes;
}

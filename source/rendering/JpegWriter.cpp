// JpegWriter: libjpeg's compressor fed the pixmap's rows as they lie in memory. The library takes
// blue, green, red and a padding byte a pixel itself, so no RGB copy of the image is made.
#include "rendering/JpegWriter.h"

#include <csetjmp>
#include <cstdio>  // before the library's headers, which use FILE without including it
#include <cstdlib>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

#include "pixmaps/Pixel.h"

namespace {

// The library reports a fatal error by calling error_exit, which must not return: it jumps back
// to the encoder, which cleans up and fails. Its messages are not printed.
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

[[noreturn]] void JumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->back, 1);
}

void Silent(j_common_ptr, int) {}

// The encoded bytes, in a malloc buffer that doubles as it fills. The library's own memory
// destination forgets the grown buffer when an error ends the encoding, so this one keeps it
// where the encoder can free it.
struct GrowingBytes {
    jpeg_destination_mgr manager;
    unsigned char* bytes;
    size_t capacity;
    size_t length;
};

constexpr size_t kFirstCapacity = size_t{1} << 16;

GrowingBytes& BytesOf(j_compress_ptr info) {
    return *reinterpret_cast<GrowingBytes*>(info->dest);
}

void StartBytes(j_compress_ptr info) {
    GrowingBytes& out = BytesOf(info);
    out.manager.next_output_byte = out.bytes;
    out.manager.free_in_buffer = out.capacity;
}

// Called with the whole buffer full.
boolean GrowBytes(j_compress_ptr info) {
    GrowingBytes& out = BytesOf(info);
    void* grown = std::realloc(out.bytes, out.capacity * 2);
    if (grown == nullptr) {
        info->err->msg_code = JERR_OUT_OF_MEMORY;
        info->err->error_exit(reinterpret_cast<j_common_ptr>(info));
    }
    out.bytes = static_cast<unsigned char*>(grown);
    out.manager.next_output_byte = out.bytes + out.capacity;
    out.manager.free_in_buffer = out.capacity;
    out.capacity *= 2;
    return TRUE;
}

void EndBytes(j_compress_ptr info) {
    GrowingBytes& out = BytesOf(info);
    out.length = out.capacity - out.manager.free_in_buffer;
}

// Nothing here has a destructor: the error jump may leave from any library call.
bool Compress(const Pixmap& pixmap, int quality, JSAMPROW* rows, GrowingBytes* out) {
    jpeg_compress_struct info{};
    ErrorJump error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JumpBack;
    error.manager.emit_message = Silent;
    if (setjmp(error.back) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    info.dest = &out->manager;
    info.image_width = static_cast<JDIMENSION>(pixmap.width);
    info.image_height = static_cast<JDIMENSION>(pixmap.height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        jpeg_write_scanlines(&info, rows + info.next_scanline,
                             info.image_height - info.next_scanline);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

Result WriteJpeg(const Pixmap& pixmap, int quality, char** outData, int32_t* outLength) {
    std::vector<JSAMPROW> rows(static_cast<size_t>(pixmap.height));
    for (int32_t y = 0; y < pixmap.height; ++y) {
        rows[static_cast<size_t>(y)] = reinterpret_cast<JSAMPROW>(pixmap.pixelAddress(0, y));
    }
    GrowingBytes out{
        {}, static_cast<unsigned char*>(std::malloc(kFirstCapacity)), kFirstCapacity, 0};
    if (out.bytes == nullptr) return 1;
    out.manager.init_destination = StartBytes;
    out.manager.empty_output_buffer = GrowBytes;
    out.manager.term_destination = EndBytes;
    const bool written = Compress(pixmap, quality, rows.data(), &out);
    if (!written || out.length == 0 || out.length > static_cast<size_t>(INT32_MAX)) {
        std::free(out.bytes);
        return 1;
    }
    *outData = reinterpret_cast<char*>(out.bytes);
    *outLength = static_cast<int32_t>(out.length);
    return Ok;
}

// XlibServer: key symbols through XLookupString, pictures through XPutImage.
#include "plugin/XlibServer.h"

#include <vector>

#include "pixmaps/Pixel.h"

#include "plugin/XlibDeclarations.h"

namespace {

// These masks describe pixels laid out as 0xRRGGBB in the low 24 bits; putPicture compares them
// with the visual's, as no channel is ever moved.
constexpr unsigned long kRedMask = 0xFF0000;
constexpr unsigned long kGreenMask = 0x00FF00;
constexpr unsigned long kBlueMask = 0x0000FF;
constexpr uint32_t kOpaque = 0xFF000000u;

// The picture's rows as a depth of 32 takes them: the same pixels, opaque.
std::vector<uint32_t> OpaqueRows(const Pixmap& picture) {
    // The copy is packed, with no gap between rows. Widening before the multiplication keeps a
    // large picture's size from overflowing 32 bits.
    std::vector<uint32_t> rows(static_cast<size_t>(picture.width) * picture.height);
    for (int32_t y = 0; y < picture.height; ++y) {
        const uint32_t* row = picture.pixelAddress(0, y);
        uint32_t* out = rows.data() + static_cast<size_t>(y) * picture.width;
        // Only the top byte changes: 0x40102030 becomes 0xFF102030, with the colours not rescaled.
        for (int32_t x = 0; x < picture.width; ++x) out[x] = row[x] | kOpaque;
    }
    return rows;
}

}  // namespace

XlibServer& XlibServer::instance() {
    static XlibServer server;
    return server;
}

uint32_t XlibServer::keySymbol(void* display, uint32_t keycode, uint32_t state) {
    if (display == nullptr) return 0;
    // XLookupString works on an event, so one is built with just the fields the lookup needs, the
    // rest zero.
    XKeyEvent event{};
    event.type = KeyPress;
    event.display = static_cast<Display*>(display);
    event.keycode = keycode;
    event.state = state;
    KeySym symbol = NoSymbol;
    // The characters are discarded; only the symbol matters. The null status below means no
    // compose sequence carries over between calls.
    char text[8];
    XLookupString(&event, text, sizeof text, &symbol, nullptr);
    return symbol == NoSymbol ? 0 : static_cast<uint32_t>(symbol);
}

bool XlibServer::putPicture(const XPaintTarget& target, const Pixmap& picture, WindowPoint at) {
    auto* display = static_cast<Display*>(target.display);
    if (display == nullptr || picture.pixels == nullptr || picture.width < 1 ||
        picture.height < 1) {
        return false;
    }
    const int screen = DefaultScreen(display);
    Visual* visual = target.visual != nullptr ? static_cast<Visual*>(target.visual)
                                              : DefaultVisual(display, screen);
    const int depth =
        target.depth != 0 ? static_cast<int>(target.depth) : DefaultDepth(display, screen);
    // The pixels are sent without conversion, so any other channel layout or depth is refused
    // before anything is allocated.
    if (visual->red_mask != kRedMask || visual->green_mask != kGreenMask ||
        visual->blue_mask != kBlueMask || (depth != 24 && depth != 32)) {
        return false;
    }
    // Declared outside the branch because the image points into it until XPutImage has run.
    std::vector<uint32_t> opaque;
    char* data = reinterpret_cast<char*>(picture.pixels);
    // The stride counts pixels and Xlib wants bytes: a picture 100 wide with a stride of 104 gives
    // 416 bytes per line, while the packed copy for depth 32 gives 400.
    int bytesPerLine = picture.stride * 4;
    if (depth == 32) {
        opaque = OpaqueRows(picture);
        data = reinterpret_cast<char*>(opaque.data());
        bytesPerLine = picture.width * 4;
    }
    XImage* image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, data,
                                 static_cast<unsigned>(picture.width),
                                 static_cast<unsigned>(picture.height), 32, bytesPerLine);
    if (image == nullptr) return false;
    // The pixels are 32-bit words in this machine's order; Xlib reorders them for a server that
    // wants the other.
    image->byte_order = LSBFirst;
    bool put = false;
    // The bits per pixel come from the server's format for the depth, not from the caller. At
    // another size Xlib would misread the 32-bit words, so nothing is drawn and the result stays
    // false.
    if (image->bits_per_pixel == 32) {
        GC gc = XCreateGC(display, target.drawable, 0, nullptr);
        XPutImage(display, target.drawable, gc, image, 0, 0, at.x, at.y,
                  static_cast<unsigned>(picture.width), static_cast<unsigned>(picture.height));
        XFreeGC(display, gc);
        put = true;
    }
    // The pixels are the picture's, not the image's to free.
    image->data = nullptr;
    // Reached whether or not the picture was drawn, so the image structure is released on both
    // paths.
    XDestroyImage(image);
    return put;
}

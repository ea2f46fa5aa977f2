// LaunchPosition: one launch position of a show: its id within the show, its place in metres, its
// name and the page's data text. The name is kept twice, as given (a Utf8Wcs Symbol) and
// converted to code page 1252, the one-byte form the firing-system exports write.
#pragma once

#include "app/AppIds.h"
#include "maths/Vec3.h"

struct Symbol;

class LaunchPosition {
public:
    LaunchPosition() = default;
    LaunchPosition(LaunchPosId id, const Vec3& position, Symbol* name, Symbol* data)
        : id_(id), position_(position), data_(data) {
        setName(name);
    }

    // Keeps the name and its code-page-1252 Symbol (the name's own Symbol when the conversion
    // fails) and drops what was cached for the old name; nothing happens for the kept name.
    void setName(Symbol* name);

    [[nodiscard]] LaunchPosId id() const { return id_; }
    [[nodiscard]] const Vec3& position() const { return position_; }
    void setPosition(const Vec3& position) { position_ = position; }
    [[nodiscard]] Symbol* name() const { return name_; }
    [[nodiscard]] Symbol* name1252() const { return name1252_; }
    // The page's text for the position (a Utf8Wcs Symbol); null for none.
    [[nodiscard]] Symbol* data() const { return data_; }
    void setData(Symbol* data) { data_ = data; }
    // What the application caches for the current name (its drawn label); cleared by setName.
    [[nodiscard]] void* cachedLabel() const { return cachedLabel_; }
    [[nodiscard]] void* cachedLabelImage() const { return cachedLabelImage_; }
    void setCachedLabel(void* label, void* image) {
        cachedLabel_ = label;
        cachedLabelImage_ = image;
    }

private:
    LaunchPosId id_ = LaunchPosIdNull;
    Vec3 position_;
    Symbol* name_ = nullptr;
    Symbol* name1252_ = nullptr;
    Symbol* data_ = nullptr;
    void* cachedLabel_ = nullptr;
    void* cachedLabelImage_ = nullptr;
};

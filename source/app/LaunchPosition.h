// LaunchPosition: one launch position of a show. Its name is kept twice, as given (a Utf8Wcs
// Symbol) and converted to code page 1252, the one-byte form the firing-system exports write.
#pragma once

struct Symbol;

class LaunchPosition {
public:
    // Keeps the name and its code-page-1252 Symbol (the name's own Symbol when the conversion
    // fails) and drops what was cached for the old name; nothing happens for the kept name.
    void setName(Symbol* name);

    [[nodiscard]] Symbol* name() const { return name_; }
    [[nodiscard]] Symbol* name1252() const { return name1252_; }
    // What the application caches for the current name (its drawn label); cleared by setName.
    [[nodiscard]] void* cachedLabel() const { return cachedLabel_; }
    [[nodiscard]] void* cachedLabelImage() const { return cachedLabelImage_; }
    void setCachedLabel(void* label, void* image) {
        cachedLabel_ = label;
        cachedLabelImage_ = image;
    }

private:
    Symbol* name_ = nullptr;
    Symbol* name1252_ = nullptr;
    void* cachedLabel_ = nullptr;
    void* cachedLabelImage_ = nullptr;
};

// The buttons Enter and Escape stand for while a dialog is open, for playing without a mouse.
#pragma once

#include <optional>

#include "screen/layout.h"

struct DialogKeys {
    ScreenRect ok;                     // Enter
    std::optional<ScreenRect> cancel;  // Escape
};

// The buttons of the dialog open now; nothing when none is.
const DialogKeys* openDialogKeys();

// Names the dialog's buttons for as long as it lives; the dialog it covers gets them back after.
class DialogKeysScope {
public:
    explicit DialogKeysScope(const DialogKeys& keys);
    ~DialogKeysScope();
    DialogKeysScope(const DialogKeysScope&) = delete;
    DialogKeysScope& operator=(const DialogKeysScope&) = delete;

private:
    DialogKeys keys_;
    const DialogKeys* before_;
};

// The buttons of the dialog open now, named by the dialog itself while it runs.
#include "screen/dialog_keys.h"

#include "platform/speech.h"

namespace {

const DialogKeys* openNow = nullptr;

}  // namespace

const DialogKeys* openDialogKeys() { return openNow; }

DialogKeysScope::DialogKeysScope(const DialogKeys& keys) : keys_(keys), before_(openNow) { openNow = &keys_; }

// The last dialog closed: the screen reader's copy of its texts goes with it.
DialogKeysScope::~DialogKeysScope() {
    openNow = before_;
    if (openNow == nullptr) platform::closeDialog();
}

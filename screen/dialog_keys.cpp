// The buttons of the dialog open now, named by the dialog itself while it runs.
#include "screen/dialog_keys.h"

namespace {

const DialogKeys* openNow = nullptr;

}  // namespace

const DialogKeys* openDialogKeys() { return openNow; }

DialogKeysScope::DialogKeysScope(const DialogKeys& keys) : keys_(keys), before_(openNow) { openNow = &keys_; }

DialogKeysScope::~DialogKeysScope() { openNow = before_; }

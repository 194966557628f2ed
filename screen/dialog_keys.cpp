// The buttons of the dialog open now, named by the dialog itself while it runs.
#include "screen/dialog_keys.h"

namespace {

const DialogKeys* open = nullptr;

}  // namespace

const DialogKeys* openDialogKeys() { return open; }

DialogKeysScope::DialogKeysScope(const DialogKeys& keys) : keys_(keys), before_(open) { open = &keys_; }

DialogKeysScope::~DialogKeysScope() { open = before_; }

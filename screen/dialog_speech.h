// A dialog's lines and buttons said to a screen reader when it opens.
#pragma once

#include <span>
#include <string_view>

enum class DialogButtons { None, Ok, OkCancel };

// Lines of code page 437 text, then the dialog's buttons.
void sayDialog(std::span<const std::string_view> lines, DialogButtons buttons);
void sayDialog(std::initializer_list<std::string_view> lines, DialogButtons buttons);

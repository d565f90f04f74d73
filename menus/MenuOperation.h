#pragma once

#include <string_view>

class MenuController;

// A MenuController operation without arguments: what a menu button's tap, a
// delayed call and a screen's opener run, checked by the compiler.
using MenuOperation = void (MenuController::*)();

// The operations the scene's buttons name by text, resolved once when the
// scene builds a button; null for a name that is none of them.
MenuOperation MenuOperationNamed(std::string_view name);

#pragma once

#include "engine/Signal.h"

// A static event without arguments, as the game's singletons and catalogs
// raise them (OnLevelCleared, OnLanguageChanged, ...). Subscribe returns a
// handle that unsubscribes when it is dropped or reset, so a subscription
// kept as a member cannot outlive its subscriber. During a dispatch a handler
// may subscribe or unsubscribe anything: handlers added then wait for the
// next dispatch, handlers removed then are not called.
using Event = Signal<>;
using Subscription = Connection;

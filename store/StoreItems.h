#pragma once

// The store catalog's process-wide state. For now only the numbers of the
// equipped ball, flipper and background, which start-up loads
// (GameController::CheckPlayerData) before the first board is built and the
// store writes when the player equips an item.
class StoreItems {
public:
    static inline int activeBallItemNo = 0;
    static inline int activeFlipperItemNo = 0;
    static inline int activeBackgroundItemNo = 0;
};

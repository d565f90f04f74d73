#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Signal.h"

class GameObject;

// One pager dot of a store screen: `pagerOn` shows while its page is the
// one shown; a tap on the dot turns the store to its page.
class PagerController : public Component {
public:
    Ref<GameObject> pagerOn;
    // 1-based.
    int pagerNo = 1;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Connection tapped;
};

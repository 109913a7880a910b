#pragma once
// The earn-money panel's three outward actions: rate the game on its store page, follow the
// maker's social page, share the game's web page. Rating and following are offered once: after
// either has opened its page, its control is gone for good.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class Button;
class MenuManager;

class EarnMoneyPenal : public Component {
public:
    static void describe(ComponentType<EarnMoneyPenal>& t);

    Button* followBtn = nullptr;
    Button* rateBtn = nullptr;
    MenuManager* menu = nullptr;  // the panel's own actions do not use it

    void RateGame();
    void FollowInstgram();
    void ShareGame();

    // Every time the panel shows.
    void onEnable() override;

private:
    enum class Page { Store, Social, Web };
    // True when the address went to the browser.
    bool open(Page page);
    void hideDone();
};

}  // namespace bh

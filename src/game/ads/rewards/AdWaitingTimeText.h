#pragma once

#include "game/ads/rewards/AdButton.h"

namespace zq {

class Label;

/// Shows the minutes and seconds until the next heart. Offline it hides its label, which so belongs on another object.
class AdWaitingTimeText : public Behaviour {
public:
    static void Describe(Schema<AdWaitingTimeText>& schema);

private:
    void OnEnable() override;
    void OnFrame() override;

    Ref<Label> Targetlabel;
    AdButton::HeartType heartType = AdButton::HeartType::NONE;
    std::string text;
};

}  // namespace zq

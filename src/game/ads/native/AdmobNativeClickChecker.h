#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace zq {

/// Reports a touch that ends on its object's widget as a click on a native ad, whatever lies above the widget.
class AdmobNativeClickChecker : public Behaviour {
public:
    void SetPlace(std::string place) { _place = std::move(place); }
    void Touched() const;

private:
    void OnFrame() override;

    std::string _place;
};

}  // namespace zq

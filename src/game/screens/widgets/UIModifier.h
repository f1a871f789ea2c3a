#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace zq {

/// An editing aid: restyles the two labels of a list row.
class UIModifier : public Behaviour {
public:
    static void Describe(Schema<UIModifier>& schema);

    void DoYourJob();

private:
    void Restyle(const std::string& childName, const Rect& offsets) const;

    std::string childName1;
    std::string childName2;
};

}  // namespace zq

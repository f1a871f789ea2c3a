#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace zq {

class PvP_EntryItem;
class ScriptPopupPVP;

/// The list of leagues. The first is always open, the next two open with stages cleared, and the last two are bought.
class PvP_EntryContainer : public Behaviour {
public:
    static void Describe(Schema<PvP_EntryContainer>& schema);

    /// `action` runs when a league has been chosen. A league that the server's tables lack is hidden.
    void Init(const std::function<void()>& action) const;

    static bool GetOpenStateByClearCount(int id);
    static bool GetOpenStateByPurchase(int id);

    Ref<ScriptPopupPVP> parentObjectScript;

private:
    std::vector<Ref<PvP_EntryItem>> itemList;
};

}  // namespace zq

#pragma once

#include "engine/scene/Behaviour.h"
#include "game/ads/promotion/EventBanners.h"
#include "game/ads/promotion/PosterList.h"
#include "game/net/NetEventReceiver.h"

namespace zq {

/// A column of the server's small event banners. Their pictures stay in memory for the run, and never on disk.
class WidgetBanner : public Behaviour, public NetEventReceiver {
public:
    static void Describe(Schema<WidgetBanner>& schema);

    void Event(MSG_TYPE type, MSG_paser& reply) override;
    void Click_URL(Ref<SceneObject> row);
    void Release() { Remove(); }

private:
    void OnStart() override;
    Routine Init(std::vector<Obj_banner> banners);
    Routine ImageLoad(Ref<SceneObject> row, std::string imageUrl);

    PosterList m_item_rowObj;
};

}  // namespace zq

#pragma once

#include <string>
#include <vector>

#include "game/gameplay/board/MapHolder.h"

// The three kinds of holder are pooled in the same way.

namespace zq {

template <class Holder>
using HolderPool = std::vector<Ref<Holder>>;

/// The first free holder, or else a new copy of the sample, active and standing in that cell.
template <class Holder>
Holder& TakeHolder(HolderPool<Holder>& pool, const Ref<Holder>& sample, const Ref<SceneObject>& parent,
                   const std::string& prefix, int x, int y, float scale) {
    std::size_t index = 0;
    while (index < pool.size() && pool[index]->IsOnBoard()) ++index;
    if (index == pool.size()) {
        pool.push_back(InstantiateWith(sample, parent));
        pool.back()->id = static_cast<int>(index);
        pool.back()->Object().SetName(prefix + std::to_string(index));
    }
    Holder& holder = *pool[index];
    holder.mapX = x;
    holder.mapY = y;
    holder.Object().SetLocalScale({scale, scale, 0});
    holder.Object().SetLocalPosition(GlobalDefines::CellPosition(x, y));
    holder.Object().SetActive(true);
    return holder;
}

/// Those that are in use, in pool order. The list stays as it is while they break and move.
template <class Holder>
std::vector<Holder*> OnBoard(const HolderPool<Holder>& pool) {
    std::vector<Holder*> holders;
    for (const Ref<Holder>& holder : pool) {
        if (holder && holder->IsOnBoard()) holders.push_back(holder.Get());
    }
    return holders;
}

/// Out of play at once, and gone at the end of the frame.
inline void Discard(SceneObject& object) {
    object.SetActive(false);
    object.Destroy();
}

template <class Component>
void DiscardAll(std::vector<Ref<Component>>& list) {
    for (const Ref<Component>& component : std::exchange(list, {})) {
        if (component) Discard(component->Object());
    }
}

/// A copy of an effect, placed before any of its hooks run.
inline Ref<SceneObject> SpawnEffect(const Ref<SceneObject>& sample, const Ref<SceneObject>& parent, std::string name,
                                    Vec3 position, Vec3 scale) {
    const bool wasActive = sample->IsActive();
    sample->SetActive(false);
    const Ref<SceneObject> effect = sample->Instantiate(parent);
    sample->SetActive(wasActive);
    effect->SetName(std::move(name));
    effect->SetLocalPosition(position);
    effect->SetLocalScale(scale);
    effect->SetActive(true);
    return effect;
}

}  // namespace zq

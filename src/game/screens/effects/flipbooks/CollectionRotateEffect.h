#pragma once

#include "game/screens/effects/flipbooks/FlipBook.h"

namespace zq {

/// A flip-book that, with `AutoStart`, starts when it is created, and that always hides its sprite at the end.
class CollectionRotateEffect : public FlipBook {
public:
    static void Describe(Schema<CollectionRotateEffect>& schema);

private:
    void OnCreate() override;
    bool StaysVisibleAtEnd() const override { return false; }
};

}  // namespace zq

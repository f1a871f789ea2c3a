#pragma once

#include "pack/Plan.h"

// Each packer adds the jobs for one kind of content.

namespace zq::pack {

void PlanAnimations(Plan& plan);
void PlanArt(Plan& plan);
void PlanBalls(Plan& plan);
void PlanFlags(Plan& plan);
void PlanForbiddenWords(Plan& plan);
void PlanMaps(Plan& plan);
void PlanObjects(Plan& plan);
void PlanSettings(Plan& plan);
void PlanSounds(Plan& plan);
void PlanTables(Plan& plan);

inline constexpr void (*kPackers[])(Plan&) = {
    PlanAnimations, PlanArt,     PlanBalls,    PlanFlags,  PlanForbiddenWords,
    PlanMaps,       PlanObjects, PlanSettings, PlanSounds, PlanTables,
};

}  // namespace zq::pack

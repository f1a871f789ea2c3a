/*
 * Reads a clip's name from content and refuses a name that is not empty but has no packaged file.
 */
#include "engine/audio/SoundClip.h"

#include "engine/audio/Wave.h"
#include "engine/scene/FieldSource.h"
#include "engine/scene/Resources.h"

namespace zq {

void ReadField(const FieldSource& source, SoundClip& field) {
    field.name = source.Content().Text();
    if (field && !Resources::Has(Wave::ResourcePath(field))) throw ContentError(source.Content(), "no such sound");
}

}  // namespace zq

#pragma once
// Everything a field table needs where fields are read, copied and written: the codecs of the
// platform's field types (with the JSON library), the reference codecs and the component
// registry. Included by the source file that defines a type's Describe, never by a header.
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldCodecRefs.h"
#include "platform/scene/FieldCodecs.h"
#include "platform/scene/TypeInfo.h"

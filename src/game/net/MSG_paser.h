#pragma once

#include "wire/FieldReader.h"

namespace zq {

/// The cursor over a reply or a push that every receiver is handed: `NextToken`, `Skip`, `GetText`.
class MSG_paser : public wire::FieldReader {
public:
    using FieldReader::FieldReader;
};

}  // namespace zq

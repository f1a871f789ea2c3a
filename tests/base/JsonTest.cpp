/*
 * Checks that parsing itself throws on a number outside int's range, bare or nested, while 4.0e3
 * reads as 4000.
 */
#include "base/Json.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

TEST(Json, RefusesANumberThatNoIntHolds) {
    EXPECT_EQ(ParseJson(R"({"cells": [2, 4.0e3]})").at("cells").at(1).get<int>(), 4000);
    for (const char* text : {"[45555555555555555555555555555555555]", R"({"a": {"b": -3e9}})", "1e99"}) {
        EXPECT_THROW(ParseJson(text), FormatError) << text;
    }
}

}  // namespace
}  // namespace zq

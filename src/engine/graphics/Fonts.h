#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/ProcessWide.h"

struct _PangoContext;

namespace zq {

/// The typefaces that all text is set in. They are looked up when the first text is laid out.
class Fonts : public ProcessWide<Fonts> {
public:
    /// A language tag such as "ja" or "zh-tw". It picks the forms of CJK characters and the rules for breaking lines.
    static void SetLanguage(std::string_view tag);
    static const std::string& Language() { return Current().m_language; }

    /// Set up for the present language.
    static _PangoContext& Context();

private:
    std::string m_language = "en";
    std::shared_ptr<_PangoContext> m_context;
};

}  // namespace zq

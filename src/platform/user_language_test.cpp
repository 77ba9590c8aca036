/*
 * Runs locale_language over a table of locale names and expected codes, printing the locale when a
 * case fails.
 */
#include <gtest/gtest.h>

#include "platform/user_language.h"

namespace compila {
namespace {

TEST(LocaleLanguage, TheCodeBeforeTheTerritoryTheCharsetAndTheModifier) {
  // "C.UTF-8" is cut to "C" before it is compared, and "/usr/lib/x" is refused at its first slash.
  const std::pair<const char*, const char*> cases[] = {
      {"it_IT.UTF-8", "it"}, {"it_CH", "it"},       {"it", "it"},    {"it@euro", "it"},
      {"IT_it", "it"},       {"en_GB.UTF-8", "en"}, {"de_DE", "de"}, {"C", ""},
      {"C.UTF-8", ""},       {"POSIX", ""},         {"", ""},        {"/usr/lib/x", ""},
  };
  for (const auto& [locale, code] : cases) EXPECT_EQ(locale_language(locale), code) << locale;
}

}  // namespace
}  // namespace compila

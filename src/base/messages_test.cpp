#include "base/messages.h"

#include <gtest/gtest.h>

#include "base/translation_table.h"
#include "platform/file_system.h"

namespace compila {
namespace {

// Restores English however a test ends, so that the others see the language they expect.
struct Italian {
  Italian() { set_language(Language::italian); }
  ~Italian() { set_language(Language::english); }
};

TEST(Messages, EveryTranslationIsGivenAndKeepsItsPlaceholders) {
  ASSERT_FALSE(italian_translations().empty());
  for (const Translation& t : italian_translations()) {
    EXPECT_FALSE(t.translated.empty()) << "no Italian for: " << t.english;
    EXPECT_EQ(placeholder_numbers(t.translated), placeholder_numbers(t.english))
        << t.english << "\n"
        << t.translated;
  }
}

TEST(Messages, EnglishUnlessItalianIsChosen) {
  EXPECT_EQ(tr("no such file"), "no such file");
  EXPECT_EQ(trf("cannot read '{1}': {2}", "a.txt", tr("no such file")),
            "cannot read 'a.txt': no such file");
  const Italian italian;
  EXPECT_EQ(trf("cannot read '{1}': {2}", "a.txt", tr("no such file")),
            "impossibile leggere 'a.txt': file inesistente");
  EXPECT_EQ(trf("ok: {1} m of route, {2}, {3}, {4}; {5}", 310000, "65 stazioni", "b", "c", "d"),
            "ok: 310000 m di percorso, 65 stazioni, b, c; d");
  // A text that is no message of the program stays as it is.
  EXPECT_EQ(tr("Attendere"), "Attendere");
  EXPECT_EQ(trf("{2}, {1}", 1, "x"), "x, 1");
  // A message built of messages: each piece in Italian. The names of records and values come
  // in the texts' own words from the record meanings, not from the catalogue.
  EXPECT_EQ(trf("{1} value {2}, {3}", "stazione", 6, "estensione"),
            "stazione valore 6, estensione");
  EXPECT_EQ(trf("{1}: {2}", trf("{1} value {2}", "stazione", 4),
                trf("{1} is not a multiple of 50", 1025)),
            "stazione valore 4: 1025 non è un multiplo di 50");
}

TEST(Messages, AFileErrorIsToldInTheUserLanguageWithItsReason) {
  const FileError by_pattern(
      "a.dat", FileMessage{"cannot delete '{1}': {2}", {"a.dat", "the file is read-only"}});
  const FileError whole("b.dat", "cannot delete 'b.dat': gone");
  const std::runtime_error other("something else");
  EXPECT_EQ(tr_failure(by_pattern), "cannot delete 'a.dat': the file is read-only");
  const Italian italian;
  EXPECT_EQ(tr_failure(by_pattern), "impossibile eliminare 'a.dat': il file è di sola lettura");
  EXPECT_EQ(tr_failure(whole), "cannot delete 'b.dat': gone");
  EXPECT_EQ(tr_failure(other), "something else");
}

TEST(Messages, TheLanguageOfTheOptionAndOfTheUser) {
  EXPECT_EQ(language_named("it"), Language::italian);
  EXPECT_EQ(language_named("en"), Language::english);
  EXPECT_EQ(language_named("de"), std::nullopt);
  EXPECT_EQ(language_named("IT"), std::nullopt);
  EXPECT_EQ(language_for_user("it"), Language::italian);
  for (const char* code : {"en", "de", "", "fr"}) {
    EXPECT_EQ(language_for_user(code), Language::english) << code;
  }
}

}  // namespace
}  // namespace compila

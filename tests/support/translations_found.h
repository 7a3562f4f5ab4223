#pragma once

#include "app/language.h"

// The program's translations for the life of a test: found from before its
// window is built, so that the language menu offers them; English and the
// default folders again afterwards, also when a check stops the test.
struct TTranslationsFound {
    TTranslationsFound() { Languages().SetFolders({QStringLiteral(RAVELIN_QM_DIR)}); }
    ~TTranslationsFound()
    {
        Languages().Switch(QStringLiteral("en"));
        Languages().SetFolders({});
    }
    TTranslationsFound(const TTranslationsFound &) = delete;
    TTranslationsFound &operator=(const TTranslationsFound &) = delete;
};

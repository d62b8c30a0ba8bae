#pragma once

#include <QString>

// The boxes one import shows about single lines of its file. Each line keeps its box, but a
// file of another kind (random bytes, a document) would bring one box per line with no way
// out: after every tenth box the user is asked whether to go on or to stop the import.
class ZeilenMeldungen {
public:
    static constexpr int Frage = 10; // boxes between two questions

    explicit ZeilenMeldungen(const QString& datei);

    // Shows `text` in an exclamation box; false when the user then chose to stop the import.
    bool Zeige(const QString& text);

private:
    const QString m_datei;
    int m_gezeigt = 0;
};

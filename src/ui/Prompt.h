#pragma once

#include <QString>

// The message boxes of the program: exclamation (errors), information (results and hints),
// the OK/Cancel questions and the yes/no question, titled with the program file's base name, text
// shown plainly. A question whose other answer deletes or discards has the safe answer as its
// default button (Return) and as Esc.
class Prompt {
public:
    // InformationRich: an information box showing one of the program's own help topics
    // (rich text); every other box shows its text plainly.
    // OkCancel: OK is the default; OkCancelSafe: OK deletes or discards, "Abbrechen" is the
    // default.
    enum class Kind { Exclamation, Information, OkCancel, InformationRich, YesNo, OkCancelSafe };

    class Backend {
    public:
        virtual ~Backend() = default;
        // Returns true for OK and "Ja" (always true for the plain boxes).
        virtual bool show(Kind kind, const QString& title, const QString& text) = 0;
    };

    static void Exclamation(const QString& text);
    static void Information(const QString& text);
    static bool OkCancel(const QString& text);
    // OK (true) deletes or discards: "Abbrechen" is the default and Esc.
    static bool OkCancelSafe(const QString& text);
    // "Ja" (true) or "Nein"; "Nein" is the default and Esc.
    static bool YesNo(const QString& text);
    static void InformationRich(const QString& topicText);

    // Tests install a recording backend; nullptr returns to the real boxes.
    static void setBackend(Backend* backend);
};

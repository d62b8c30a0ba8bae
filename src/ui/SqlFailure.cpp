#include "ui/SqlFailure.h"

#include "ui/Prompt.h"

void ShowSqlFailure(const QString& tag, const SqlExc& e) {
    // A tag that ends in an opening bracket ("ZelvorMain::UeberpruefungPostanschrift [") is
    // followed by the text directly.
    const QString gap = tag.endsWith(QLatin1Char('[')) ? QString() : QStringLiteral(" ");
    // What failed and what stayed, in German, first; the tag with the engine's text after it.
    QString sentence = SqlFailureSentence(e);
    if (sentence.isEmpty())
        sentence = SqlFailureWithoutSentence(tag, e);
    Prompt::Exclamation((sentence.isEmpty() ? QString() : sentence + "\n") + tag + gap + e.text() +
                        "]");
}

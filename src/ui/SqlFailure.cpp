#include "ui/SqlFailure.h"

#include "ui/Prompt.h"

void ShowSqlFailure(const QString& tag, const SqlExc& e) {
    Prompt::Exclamation(tag + " " + e.text() + "]");
}

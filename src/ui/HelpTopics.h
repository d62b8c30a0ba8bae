#pragma once

#include <QString>

// The program's help topics: rich texts (Qt HTML) compiled into the program and fetched by
// their path, e.g. "Zelvor/app/About$de-de". The title belongs to the topic but is shown
// nowhere; readers use the text.
struct Topic {
    QString title;
    QString text;
};

// An unknown path gives an empty title and an empty text.
Topic GetTopic(const QString& path);

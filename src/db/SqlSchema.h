#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Schema builder for SQLite: tables are declared once, column by column with their declared
// types and attributes, and the builder derives the SQL scripts from the declaration.
//
//  - upgrade script: "create table" with the first column, then one "alter table ... add" per
//    further column, so it also brings an older database's tables up to the declaration;
//  - attributes script: the create text of every column attribute (the indexes), with @t, @c
//    and @x replaced by table, column and the last 63 characters of "table$column";
//  - attributes-drop script: the matching drop texts;
//  - schema script: one full "create table" per table; schema-drop script: one "drop table".
//
// Every statement of a script ends in ";" and a line break.
class SqlSchema {
public:
    struct ColumnDef {
        QString name;
        QString type;
        QString inlineAttribute; // e.g. "primary key"
        QString createAttribute; // e.g. "create index IDX_@x on @t(@c);"
        QString dropAttribute;
    };
    struct TableDef {
        QString name;
        QList<ColumnDef> columns;
    };

    SqlSchema& Table(const QString& name);
    SqlSchema& Column(const QString& name, const QString& type);
    // Attributes of the column added last.
    SqlSchema& InlineAttribute(const QString& attribute);
    SqlSchema& Attribute(const QString& create, const QString& drop);
    SqlSchema& PrimaryKey();
    SqlSchema& Index();
    SqlSchema& EndTable();

    const QList<TableDef>& tables() const { return m_tables; }

    QString Upgrade() const;
    QString Attributes() const;
    QString AttributesDrop() const;
    QString SchemaScript() const;
    QString SchemaDrop() const;

    // Writes the five script files "<prefix><baseName>.sql" into dir (S_, SD_, A_, AD_, U_).
    void SaveScriptFiles(const QString& dir, const QString& baseName) const;
    // A file whose content differs from the script is replaced whole (core/TemporaryCopy); an equal
    // file stays untouched; an empty script whose file is missing writes nothing.
    static bool SaveChangedFile(const QString& path, const QString& script);

    // The statements of a script: split at semicolons outside quotes, leading blanks and line
    // breaks skipped, empty pieces dropped.
    static QStringList SplitScript(const QString& script);
    // Runs every statement of the script on the connection; a failing statement is written to
    // the log and the next one runs. Returns the number of failed statements.
    static int RunScript(const QString& script, const QSqlDatabase& db = QSqlDatabase::database());

    static QString ReplaceAttributePlaceholders(const QString& text, const QString& table,
                                                const QString& column);

private:
    static QString columnText(const ColumnDef& c);
    ColumnDef& lastColumn();

    QList<TableDef> m_tables;
};

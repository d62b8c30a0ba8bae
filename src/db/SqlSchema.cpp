/*
 * Collects a declaration of tables and columns through chained calls, turns it into SQL scripts,
 * saves those scripts as files and runs them. Table appends a table entry, Column appends to the
 * last table, and the attribute calls change that table's last column. The calls must therefore
 * come in that order, which Q_ASSERT checks in debug builds. Each script generator walks m_tables
 * in declaration order and passes every statement through statement(), so each ends in ';' and a
 * line break. SplitScript undoes that layout for RunScript, which executes the pieces one by one.
 */
#include "db/SqlSchema.h"

#include "core/Log.h"
#include "core/TemporaryCopy.h"
#include "db/Sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

SqlSchema& SqlSchema::Table(const QString& name) {
    m_tables.append({name, {}});
    return *this;
}

SqlSchema& SqlSchema::Column(const QString& name, const QString& type) {
    Q_ASSERT(!m_tables.isEmpty());
    m_tables.last().columns.append({name, type, {}, {}, {}});
    return *this;
}

SqlSchema::ColumnDef& SqlSchema::lastColumn() {
    Q_ASSERT(!m_tables.isEmpty() && !m_tables.last().columns.isEmpty());
    return m_tables.last().columns.last();
}

// Joins attributes with a space: PrimaryKey() followed by InlineAttribute("not null") gives
// "primary key not null".
SqlSchema& SqlSchema::InlineAttribute(const QString& attribute) {
    ColumnDef& c = lastColumn();
    c.inlineAttribute =
        c.inlineAttribute.isEmpty() ? attribute : c.inlineAttribute + " " + attribute;
    return *this;
}

SqlSchema& SqlSchema::Attribute(const QString& create, const QString& drop) {
    ColumnDef& c = lastColumn();
    // Create and drop texts are appended without a separator, so each must end in ';' to remain
    // its own statement for SplitScript.
    c.createAttribute += create;
    c.dropAttribute += drop;
    return *this;
}

SqlSchema& SqlSchema::PrimaryKey() {
    return InlineAttribute("primary key");
}

SqlSchema& SqlSchema::Index() {
    // For table VEREIN and column KURZNAME this yields "create index IDX_VEREIN$KURZNAME on
    // VEREIN(KURZNAME);".
    return Attribute("create index IDX_@x on @t(@c);", "drop index IDX_@x;");
}

SqlSchema& SqlSchema::EndTable() {
    return *this;
}

QString SqlSchema::columnText(const ColumnDef& c) {
    QString t = c.name + " " + c.type;
    if (!c.inlineAttribute.isEmpty())
        t += " " + c.inlineAttribute;
    return t;
}

QString SqlSchema::ReplaceAttributePlaceholders(const QString& text, const QString& table,
                                                const QString& column) {
    // right(63) keeps the last 63 characters and leaves a shorter text whole, e.g. "VEREIN$ID".
    const QString x = (table + "$" + column).right(63);
    QString r = text;
    r.replace("@x", x);
    r.replace("@t", table);
    r.replace("@c", column);
    return r;
}

namespace {
QString statement(QString text) {
    text = text.trimmed();
    if (!text.endsWith(';'))
        text += ';';
    return text + "\n";
}
} // namespace

QString SqlSchema::Upgrade() const {
    QString s;
    for (const TableDef& t : m_tables) {
        if (t.columns.isEmpty())
            continue;
        // Run on a database that already has the table, the create and the adds of existing
        // columns fail and RunScript goes on, so only the missing columns are added.
        s += statement("create table " + t.name + " (" + columnText(t.columns.first()) + ")");
        for (qsizetype i = 1; i < t.columns.size(); ++i)
            s += statement("alter table " + t.name + " add " + columnText(t.columns[i]));
    }
    return s;
}

QString SqlSchema::Attributes() const {
    QString s;
    for (const TableDef& t : m_tables)
        for (const ColumnDef& c : t.columns)
            if (!c.createAttribute.isEmpty())
                s += statement(ReplaceAttributePlaceholders(c.createAttribute, t.name, c.name));
    return s;
}

QString SqlSchema::AttributesDrop() const {
    QString s;
    for (const TableDef& t : m_tables)
        for (const ColumnDef& c : t.columns)
            if (!c.dropAttribute.isEmpty())
                s += statement(ReplaceAttributePlaceholders(c.dropAttribute, t.name, c.name));
    return s;
}

QString SqlSchema::SchemaScript() const {
    QString s;
    for (const TableDef& t : m_tables) {
        QStringList cols;
        for (const ColumnDef& c : t.columns)
            cols << columnText(c);
        s += statement("create table " + t.name + " (" + cols.join(", ") + ")");
    }
    return s;
}

QString SqlSchema::SchemaDrop() const {
    QString s;
    for (const TableDef& t : m_tables)
        s += statement("drop table " + t.name);
    return s;
}

bool SqlSchema::SaveChangedFile(const QString& path, const QString& script) {
    const QByteArray content = script.toUtf8();
    QFile f(path);
    // An existing file that cannot be read is rewritten rather than assumed equal.
    if (f.exists()) {
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray old = f.readAll();
            f.close();
            if (old == content)
                return true;
        }
    } else if (content.isEmpty()) {
        return true;
    }
    // Replaced whole or not at all: a script file is never left cut off.
    const int failure = TemporaryCopy::Save(path, content);
    // A nonzero result is taken as an errno value and turned into text by strerror.
    if (failure == 0)
        return true;
    Log::write("Skriptdatei " + QFileInfo(path).fileName() +
               " nicht geschrieben: " + QString::fromLocal8Bit(std::strerror(failure)));
    return false;
}

void SqlSchema::SaveScriptFiles(const QString& dir, const QString& baseName) const {
    const QDir d(dir);
    const auto file = [&](const char* prefix) {
        return d.filePath(QString::fromLatin1(prefix) + baseName + ".sql");
    };
    // Each result is ignored: a file that fails is logged and the remaining files are still
    // written.
    SaveChangedFile(file("S_"), SchemaScript());
    SaveChangedFile(file("SD_"), SchemaDrop());
    SaveChangedFile(file("A_"), Attributes());
    SaveChangedFile(file("AD_"), AttributesDrop());
    SaveChangedFile(file("U_"), Upgrade());
}

QStringList SqlSchema::SplitScript(const QString& script) {
    QStringList out;
    QString current;
    QChar quote; // the open quote character, null outside quotes
    const auto flush = [&] {
        const QString s = current.trimmed();
        if (!s.isEmpty())
            out << s;
        current.clear();
    };
    // Inside quotes every character, ';' included, is kept until the same quote character closes.
    // A doubled quote as in 'it''s' closes and reopens at once, so the state stays right. An
    // unclosed quote keeps the rest of the script in one piece.
    for (const QChar ch : script) {
        if (!quote.isNull()) {
            current += ch;
            if (ch == quote)
                quote = QChar();
        } else if (ch == ';') {
            flush();
        } else {
            if (ch == '\'' || ch == '"' || ch == '`')
                quote = ch;
            current += ch;
        }
    }
    flush();
    return out;
}

// Opens no transaction itself: statements before a failing one stay applied unless a transaction
// of the caller encloses the run.
int SqlSchema::RunScript(const QString& script, const QSqlDatabase& db) {
    int failed = 0;
    for (const QString& stmt : SplitScript(script)) {
        Sql sql(db);
        if (!sql.Execute(stmt))
            ++failed;
    }
    return failed;
}

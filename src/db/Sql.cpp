#include "db/Sql.h"

#include "core/Log.h"
#include "db/ReadTransaction.h"
#include "db/Transaction.h"

#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QStringList>
#include <optional>
#include <sqlite3.h>

namespace {

// A page reload runs the same few dozen statements each time; preparing them again took a fifth
// of its time. The kept statements are bounded: texts built with changing names would
// otherwise pile up.
constexpr int MaxKept = 256;

struct Kept {
    QHash<QString, QSqlQuery> statements; // by connection name and statement text
};
thread_local Kept t_kept;

QString keptKey(const QSqlDatabase& db, const QString& sql) {
    return db.connectionName() + QChar(0) + sql;
}

// The engine's statement behind a query; null when there is none (any more).
sqlite3_stmt* statementOf(const QSqlQuery& query) {
    const QVariant handle = query.result()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt* const*>(handle.constData());
}

// Whether a kept statement can still run on `db`: the engine's statement is gone when its
// connection was closed (the driver finalizes its statements then) or the run failed badly.
bool usable(const QSqlQuery& query, const QSqlDatabase& db) {
    return query.driver() != nullptr && query.driver() == db.driver() &&
           statementOf(query) != nullptr;
}

// Whether a prepared statement only reads: no write, no transaction begun or ended.
bool onlyReads(const QSqlQuery& query) {
    sqlite3_stmt* stmt = statementOf(query);
    if (!stmt || !sqlite3_stmt_readonly(stmt))
        return false;
    // The engine counts these as reading: the first word tells them.
    const QString text = query.lastQuery().trimmed();
    qsizetype n = 0;
    while (n < text.size() && text[n].isLetter())
        ++n;
    static const QStringList control{"begin", "commit", "end", "rollback", "savepoint", "release"};
    return !control.contains(text.first(n).toLower());
}

// Whether a statement that failed was a query: told by the engine when it could be prepared,
// else by its first word (a query that meets a lock fails while it is prepared).
bool failedRead(const QSqlQuery& query, const QString& sql) {
    if (statementOf(query))
        return onlyReads(query);
    const QString text = sql.trimmed();
    qsizetype n = 0;
    while (n < text.size() && text[n].isLetter())
        ++n;
    const QString first = text.first(n).toLower();
    return first == QLatin1String("select") || first == QLatin1String("with");
}

} // namespace

Sql::Sql() : Sql(QSqlDatabase::database()) {}

Sql::Sql(const QSqlDatabase& db) : m_db(db) {}

Sql::~Sql() {
    release();
}

void Sql::release() {
    if (m_prepared.isEmpty())
        return;
    m_query.finish();
    if (usable(m_query, m_db)) {
        if (t_kept.statements.size() >= MaxKept)
            t_kept.statements.clear();
        t_kept.statements.insert(keptKey(m_db, m_prepared), std::move(m_query));
    }
    m_query = QSqlQuery(static_cast<QSqlResult*>(nullptr));
    m_prepared.clear();
}

int Sql::KeptStatements() {
    return int(t_kept.statements.size());
}

bool Sql::run(const QString& sql, const QVariantList& binds) {
    m_active = false;
    m_lastError.clear();
    m_lastLocked = false;
    m_lastCode = 0;
    m_lastRead = false;
    if (!m_db.isValid() || !m_db.isOpen()) {
        m_lastError = QStringLiteral("database not open");
        Log::write("ERROR " + m_lastError + ": " + sql);
        return false;
    }
    // The same statement again (rows written in a loop, a page read again) runs on its
    // prepared form.
    bool ok = true;
    if (sql != m_prepared) {
        release();
        const auto kept = t_kept.statements.find(keptKey(m_db, sql));
        const bool reuse = kept != t_kept.statements.end() && usable(*kept, m_db);
        if (kept != t_kept.statements.end()) {
            if (reuse)
                m_query = std::move(*kept);
            t_kept.statements.erase(kept);
        }
        if (!reuse) {
            m_query = QSqlQuery(m_db);
            m_query.setForwardOnly(true);
            ok = m_query.prepare(sql);
        }
        m_prepared = ok ? sql : QString();
    } else {
        m_query.finish();
    }
    // The work's transaction that the engine has ended (a full disk): a write now would be
    // stored on its own, outside it.
    std::optional<SqlExc> refused;
    if (ok) {
        refused = Transaction::Ended(m_db);
        if (refused && onlyReads(m_query))
            refused.reset();
    }
    // A write or a transaction of its own is never part of a read transaction.
    if (ok && !refused && ReadTransaction::OpenOn(m_db) && !onlyReads(m_query))
        ReadTransaction::End(m_db);
    if (ok && !refused) {
        for (int i = 0; i < binds.size(); ++i)
            m_query.bindValue(i, binds[i]);
        ok = m_query.exec();
    }
    if (!ok || refused) {
        const SqlExc failure =
            refused ? *refused : SqlExc::FromError(m_query.lastError(), failedRead(m_query, sql));
        if (!refused)
            Transaction::Failed(m_db, failure);
        m_lastError = failure.text();
        m_lastLocked = failure.locked();
        m_lastCode = failure.code();
        m_lastRead = failure.read();
        // The statement with its placeholders, never the bound values.
        Log::write("ERROR " + m_lastError + (refused ? " (not run, its transaction is gone)" : "") +
                   ": " + sql);
        return false;
    }
    m_active = m_query.isSelect();
    return true;
}

bool Sql::Execute(const QString& sql, const QVariantList& binds) {
    return run(sql, binds);
}

void Sql::ExecuteX(const QString& sql, const QVariantList& binds) {
    if (!run(sql, binds))
        throw LastFailure();
}

QPair<qint64, qint64> Sql::Stand(const QSqlDatabase& db) {
    Sql sql(db);
    QPair<qint64, qint64> stand{-1, -1};
    if (sql.Execute(QStringLiteral("select total_changes()")) && sql.Fetch())
        stand.first = sql[0].toLongLong();
    if (sql.Execute(QStringLiteral("pragma data_version")) && sql.Fetch())
        stand.second = sql[0].toLongLong();
    return stand;
}

QVariant Sql::builderValue(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return QVariant();
    if (v.typeId() == QMetaType::QString && v.toString().isEmpty())
        return QVariant();
    if (v.typeId() == QMetaType::QByteArray && v.toByteArray().isEmpty())
        return QVariant();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().isValid() ? QVariant(dateText(v.toDate())) : QVariant();
    return v;
}

void Sql::Insert(const QString& table, const SqlValues& values) {
    QStringList cols, marks;
    QVariantList binds;
    for (const auto& [col, val] : values) {
        cols << col;
        marks << "?";
        binds << builderValue(val);
    }
    ExecuteX("insert into " + table + "(" + cols.join(", ") + ") values(" + marks.join(", ") + ")",
             binds);
}

void Sql::Update(const QString& table, const SqlValues& values, const QString& where,
                 const QVariantList& whereBinds) {
    QStringList sets;
    QVariantList binds;
    for (const auto& [col, val] : values) {
        sets << col + " = ?";
        binds << builderValue(val);
    }
    binds << whereBinds;
    QString sql = "update " + table + " set " + sets.join(", ");
    if (!where.isEmpty())
        sql += " where " + where;
    ExecuteX(sql, binds);
}

void Sql::Delete(const QString& table, const QString& where, const QVariantList& whereBinds) {
    QString sql = "delete from " + table;
    if (!where.isEmpty())
        sql += " where " + where;
    ExecuteX(sql, whereBinds);
}

bool Sql::Fetch() {
    if (!m_active)
        return false;
    if (m_query.next())
        return true;
    m_active = false;
    return false;
}

QVariant Sql::operator[](int column) const {
    return m_query.value(column);
}

QVariant Sql::operator[](const QString& column) const {
    return m_query.value(column);
}

int Sql::GetColumns() const {
    return m_query.record().count();
}

QDate Sql::GetDate(int column) const {
    return dateFrom(m_query.value(column));
}

qint64 Sql::GetInsertedId() const {
    return m_query.lastInsertId().toLongLong();
}

QString Sql::dateText(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QDate Sql::dateFrom(const QVariant& stored) {
    if (stored.isNull())
        return QDate();
    const QString t = stored.toString();
    if (t.size() < 10)
        return QDate();
    // The form every writer stores, read digit by digit: a census reads thousands of them.
    const auto digit = [&t](qsizetype i) { return t[i].unicode() - u'0'; };
    const auto isDigit = [&t](qsizetype i) { return t[i] >= u'0' && t[i] <= u'9'; };
    bool plain = t[4] == u'-' && t[7] == u'-';
    for (qsizetype i : {0, 1, 2, 3, 5, 6, 8, 9})
        plain = plain && isDigit(i);
    if (plain) {
        const QDate d(digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3),
                      digit(5) * 10 + digit(6), digit(8) * 10 + digit(9));
        if (d.isValid())
            return d;
    }
    return QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
}

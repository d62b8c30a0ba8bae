#pragma once

// One transaction on the club database (the default connection): begun when constructed,
// rolled back when destroyed unless committed. Statements that fail inside it undo only
// themselves; the caller decides whether the whole is given up. Where no transaction can be
// begun (one is open already), it does nothing and the statements run as they would without.
class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool Active() const { return m_active; }
    // Throws SqlExc when the commit fails; everything is rolled back then.
    void Commit();
    void Rollback();

private:
    bool m_active = false;
};

#include "ui/UnsavedInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <new>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

// The check of typed input lives inside its window and goes before the window's widgets, as in
// the program's main window, which is destroyed while shown after "Beenden": what the window's
// end does (the focus leaving its fields) must not reach the check that is gone.
class tst_UnsavedInput : public QObject {
    Q_OBJECT
private slots:
    void windowEndingWhileShownLeavesTheCheckAlone();
};

namespace {
// An object on memory pages of its own that fault at every access once the object has been
// destroyed: a use after its end ends the test, where freed memory would be read unseen.
template <class T> class Fenced {
public:
    template <class... Args> explicit Fenced(Args&&... args) {
        const auto page = size_t(::sysconf(_SC_PAGESIZE));
        m_size = (sizeof(T) + page - 1) / page * page;
        m_memory =
            ::mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m_memory == MAP_FAILED)
            throw std::bad_alloc();
        m_object = new (m_memory) T(std::forward<Args>(args)...);
    }
    ~Fenced() {
        Destroy();
        ::munmap(m_memory, m_size);
    }
    Fenced(const Fenced&) = delete;
    Fenced& operator=(const Fenced&) = delete;

    void Destroy() {
        if (!m_object)
            return;
        m_object->~T();
        m_object = nullptr;
        ::mprotect(m_memory, m_size, PROT_NONE);
    }

private:
    void* m_memory = nullptr;
    size_t m_size = 0;
    T* m_object = nullptr;
};

// A window with two fields and its check of typed input, which its end destroys first.
class CheckedWindow : public QWidget {
public:
    CheckedWindow() : first(new QLineEdit(this)), second(new QLineEdit(this)), eingaben(*this) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(first);
        layout->addWidget(second);
    }
    ~CheckedWindow() override { eingaben.Destroy(); }

    QLineEdit* const first;
    QLineEdit* const second;

private:
    Fenced<UnsavedInput> eingaben;
};
} // namespace

void tst_UnsavedInput::windowEndingWhileShownLeavesTheCheckAlone() {
    auto* window = new CheckedWindow;
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The user types into the first field and clicks into the second: the check has seen both.
    QTest::mouseClick(window->first, Qt::LeftButton);
    QTest::keyClicks(window->first, "12");
    QTest::mouseClick(window->second, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), window->second);
    // The window ends while shown, its focus in a field.
    delete window;
    QCOMPARE(QApplication::focusWidget(), nullptr);
}

QTEST_MAIN(tst_UnsavedInput)
#include "tst_UnsavedInput.moc"

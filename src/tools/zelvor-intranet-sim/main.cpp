// zelvor-intranet-sim: the intranet simulator as a program of its own, for trying Zelvor by
// hand. It listens on the loopback address only.
//
//   zelvor-intranet-sim [--port 8088] [--data <folder with kvqdat.xml and be.xml>]
//                       [--challenge <text>] [--refuse-login] [--no-challenge]
//                       [--delay <ms>] [--slow-login <ms>] [--drop-login]
//                       [--slow-upload <kind>]... [--drop-post <kind>]...
//                       [--upload-status <kind>:<status>[:<page>]]...
//                       [--refuse-activity <n>] [--closed <idobject>]
//                       [--bad-verein <answer>] [--bad-be <answer>] [--quiet]

#include "core/intranet/IntranetProtocol.h"
#include "intranet/sim/IntranetSimulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <functional>
#include <utility>

// Parses the options, configures one IntranetSimulator from them and then listens on the loopback
// address. Exit code 2 means a bad option value or an unreadable data folder, and 1 means the port
// could not be bound. Otherwise the event loop's result is returned.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zelvor-intranet-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Simulator des KVQ-Intranets für Zelvor (nur 127.0.0.1)."));
    parser.addHelpOption();
    // The default "8088" makes parser.value(port) non-empty even without --port; the number is
    // checked after parsing.
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("TCP-Port (8088)."),
                                  QStringLiteral("port"), QStringLiteral("8088"));
    const QCommandLineOption data(
        QStringLiteral("data"),
        QStringLiteral("Ordner mit kvqdat.xml (Login-Dokument) und be.xml (Bestandsdaten); "
                       "ohne diese Angabe die eingebauten Beispieldaten."),
        QStringLiteral("ordner"));
    const QCommandLineOption challenge(QStringLiteral("challenge"),
                                       QStringLiteral("Feste Challenge der Login-Seite."),
                                       QStringLiteral("text"));
    const QCommandLineOption refuse(QStringLiteral("refuse-login"),
                                    QStringLiteral("Jede Anmeldung ablehnen."));
    const QCommandLineOption noChallenge(QStringLiteral("no-challenge"),
                                         QStringLiteral("Login-Seite ohne Challenge."));
    // Has a default of "0", whereas --slow-login has none: its empty value converts to 0 at the
    // setter.
    const QCommandLineOption delay(QStringLiteral("delay"),
                                   QStringLiteral("Jede Antwort um so viele ms verzögern."),
                                   QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption slowLogin(
        QStringLiteral("slow-login"),
        QStringLiteral("Die Antwort auf die Anmeldung (POST) um so viele ms verzögern."),
        QStringLiteral("ms"));
    const QCommandLineOption dropLogin(
        QStringLiteral("drop-login"),
        QStringLiteral("Die Verbindung der Anmeldung (POST) ohne Antwort schließen."));
    // an option naming a kind of POST, given as often as wanted
    const auto kindOption = [](const char* name, const QString& what, const QStringList& kinds) {
        // The help text lists the kinds the simulator reports, the same set whose setters accept
        // or reject a value below.
        return QCommandLineOption(QString::fromLatin1(name),
                                  what + QStringLiteral(" Art: ") +
                                      kinds.join(QStringLiteral(", ")) +
                                      QStringLiteral("; mehrfach angebbar."),
                                  QStringLiteral("art"));
    };
    // The delay itself is not an option value: the setter table below always passes 60000 ms.
    const QCommandLineOption slowUpload = kindOption(
        "slow-upload",
        QStringLiteral("Die Antworten auf das Senden dieser Art 60 s verzögern (Zeit für "
                       "Abbrechen)."),
        IntranetSimulator::uploadKinds());
    const QCommandLineOption dropPost = kindOption(
        "drop-post",
        QStringLiteral("Den ersten POST dieser Art lesen und die Verbindung ohne Antwort "
                       "schließen, wie ein Server, der eine gehaltene Verbindung beendet; die "
                       "Verbindungen werden danach offen gehalten (Keep-Alive)."),
        IntranetSimulator::dropPostKinds());
    // The value is split on ':' and checked in the setter table below; the page part is optional.
    const QCommandLineOption uploadStatus(
        QStringLiteral("upload-status"),
        QStringLiteral("Das Senden dieser Art wie üblich annehmen, aber mit diesem HTTP-Status "
                       "und leerer Antwort beantworten (z. B. be:502, wie ein Gateway), oder mit "
                       "einer Seite eines anderen Servers (z. B. be:502:html). Art: ") +
            IntranetSimulator::uploadKinds().join(QStringLiteral(", ")) +
            QStringLiteral("; Seite: ") +
            IntranetSimulator::errorPageKinds().join(QStringLiteral(", ")) +
            QStringLiteral("; mehrfach angebbar."),
        QStringLiteral("art:status[:seite]"));
    const QCommandLineOption refuseActivity(
        QStringLiteral("refuse-activity"),
        QStringLiteral("Die n-te Sportaktivität nach jedem Löschen ablehnen."),
        QStringLiteral("n"));
    const QCommandLineOption closed(
        QStringLiteral("closed"),
        QStringLiteral("Die Bestandserhebung dieses Vereins (idobject) ist schon abgeschlossen."),
        QStringLiteral("idobject"));
    // Shared by the help of both --bad options and by the error message for an unknown answer.
    const QString badKinds = QStringLiteral("ein HTTP-Status (z. B. 404, 500), ") +
                             IntranetSimulator::badDownloadKinds().join(QStringLiteral(", "));
    const QCommandLineOption badVerein(
        QStringLiteral("bad-verein"),
        QStringLiteral("Das Login-Dokument fehlerhaft ausliefern: ") + badKinds + '.',
        QStringLiteral("antwort"));
    const QCommandLineOption badBe(QStringLiteral("bad-be"),
                                   QStringLiteral("Die Bestandsdaten fehlerhaft ausliefern: ") +
                                       badKinds + '.',
                                   QStringLiteral("antwort"));
    const QCommandLineOption quiet(QStringLiteral("quiet"),
                                   QStringLiteral("Keine Zeile je Anfrage ausgeben."));
    parser.addOptions({port, data, challenge, refuse, noChallenge, delay, slowLogin, dropLogin,
                       slowUpload, dropPost, uploadStatus, refuseActivity, closed, badVerein, badBe,
                       quiet});
    // process() prints the help or a parse error and ends the program itself, so the code below
    // only runs with known options.
    parser.process(app);

    QTextStream err(stderr);
    QTextStream out(stdout);
    bool ok = false;
    // toUInt fails on non-digits. The range check then rejects 0 and anything above 65535, for
    // example "70000", which parses but cannot be a TCP port.
    const uint portNumber = parser.value(port).toUInt(&ok);
    if (!ok || portNumber == 0 || portNumber > 65535) {
        err << "Ungültiger Port: " << parser.value(port) << '\n';
        return 2;
    }

    IntranetSimulator sim;
    // Only with --data is a folder loaded; the message that loadDataFolder fills in is printed as
    // it is.
    if (parser.isSet(data)) {
        QString error;
        if (!sim.loadDataFolder(parser.value(data), &error)) {
            err << error << '\n';
            return 2;
        }
    }
    // Set only when given, so the simulator's own challenge stays otherwise.
    if (parser.isSet(challenge))
        sim.setChallenge(parser.value(challenge));
    // These flags are set unconditionally, to false when the option is absent.
    sim.setRefuseLogin(parser.isSet(refuse));
    sim.setNoChallenge(parser.isSet(noChallenge));
    sim.setDelay(parser.value(delay).toInt());
    sim.setLoginPostDelay(parser.value(slowLogin).toInt());
    sim.setDropLoginPost(parser.isSet(dropLogin));
    // Each repeatable option is paired with a setter that returns false for a value it does not
    // accept, so the loop below can treat all three alike.
    const std::pair<const QCommandLineOption*, std::function<bool(const QString&)>> kindOptions[] =
        {{&slowUpload, [&sim](const QString& kind) { return sim.setUploadDelay(kind, 60000); }},
         {&dropPost, [&sim](const QString& kind) { return sim.setDropPost(kind); }},
         {&uploadStatus, [&sim](const QString& value) {
              // Example "be:502:html" gives the parts be, 502 and html. "be:502" leaves
              // parts.value(2) empty, and "be" alone fails because parts.value(1) is empty and
              // does not convert.
              const QStringList parts = value.split(':');
              bool number = false;
              const int status = parts.value(1).toInt(&number);
              // Short-circuit order means setUploadStatus is called only with 2 or 3 parts and a
              // status between 100 and 599. A bad status is reported with the same "unknown kind"
              // message.
              return (parts.size() == 2 || parts.size() == 3) && number && status >= 100 &&
                     status <= 599 && sim.setUploadStatus(parts[0], status, parts.value(2));
          }}};
    // Every value of every option is applied in turn; the first rejected one ends the program with
    // code 2.
    for (const auto& [option, set] : kindOptions)
        for (const QString& kind : parser.values(*option))
            if (!set(kind)) {
                err << "Unbekannte Art für --" << option->names().first() << ": " << kind << '\n';
                return 2;
            }
    // A value that is not a number converts to 0.
    if (parser.isSet(refuseActivity))
        sim.setRefuseActivityAdd(parser.value(refuseActivity).toInt());
    // Each --closed value is applied, so several clubs can be marked; the id is passed as Latin-1
    // bytes.
    for (const QString& orgid : parser.values(closed))
        sim.setCensusClosed(orgid.toLatin1());
    // Pairs each --bad option with the download path it spoils.
    for (const auto& [option, path] :
         {std::pair{&badVerein, IntranetPath::Verein}, std::pair{&badBe, IntranetPath::Be}}) {
        if (parser.isSet(*option) && !sim.setBadDownload(path, parser.value(*option))) {
            err << "Unbekannte Antwort für --" << option->names().first() << ": "
                << parser.value(*option) << " (" << badKinds << ")\n";
            return 2;
        }
    }
    sim.setVerbose(!parser.isSet(quiet));

    // Binding to LocalHost keeps the simulator reachable only from this machine; a port in use
    // makes listen fail.
    if (!sim.listen(QHostAddress::LocalHost, quint16(portNumber))) {
        err << "Port " << portNumber << ": " << sim.errorString() << '\n';
        return 1;
    }
    // Prints the base URL and user number a tester needs in order to log in.
    out << "Intranet-Simulator bereit: " << sim.baseUrl() << " (Benutzer " << sim.userNumber()
        << ")\n";
    out.flush();
    return app.exec();
}

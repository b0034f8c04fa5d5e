// Delivery against a local HTTP(S) server on 127.0.0.1: the request on the wire, retries on a
// 500, a timeout, a refused connection and a robot's error code in a 200, the coalescing of
// alarms, HTTPS verification, the delivery log on disk.
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include "acquire/support_http_server.h"
#include "notify/MessageText.h"
#include "notify/NotificationCenter.h"
#include "notify/NotifySettings.h"
#include "notify/Postman.h"

using namespace zuohao::notify;
using zuohao::test::Answer;
using zuohao::test::LocalHttpServer;
using namespace std::chrono_literals;

namespace {
constexpr int kWaitMs = 10000;
const QByteArray kOk = R"({"errcode":0,"errmsg":"ok"})";

// A self-signed certificate for 127.0.0.1 (valid 2020-2120) and its key, made once with openssl
// for this test; no certificate authority of the system vouches for it.
const char* const kTestCert = "-----BEGIN CERTIFICATE-----\n"
                              "MIIBbjCCARSgAwIBAgIBATAKBggqhkjOPQQDAjAdMRswGQYDVQQDDBJ6dW9oYW8g\n"
                              "dGVzdCBzZXJ2ZXIwIBcNMjAwMTAxMDAwMDAwWhgPMjEyMDAxMDEwMDAwMDBaMB0x\n"
                              "GzAZBgNVBAMMEnp1b2hhbyB0ZXN0IHNlcnZlcjBZMBMGByqGSM49AgEGCCqGSM49\n"
                              "AwEHA0IABEdv9x0hByl7k91N+mU7hH2B496MDXeJotDGrnhmSLFJkH2Q6TH5nILF\n"
                              "Zu+EF+3XMQK9wAycKXMwvhVJKdGoKKqjQzBBMA8GA1UdEQQIMAaHBH8AAAEwDwYD\n"
                              "VR0TAQH/BAUwAwEB/zAdBgNVHQ4EFgQU8DHcXMfj6IytPKcytHzzfo+CMUEwCgYI\n"
                              "KoZIzj0EAwIDSAAwRQIhAJDdH/F3EzqeK0vyq9N4PLJU2D13XytquDGvsE6Qf5D8\n"
                              "AiBHgAJnTpihi0gC7g4fvwuUvJJbywGR6jU75xulsSeXZA==\n"
                              "-----END CERTIFICATE-----\n";
const char* const kTestKey = "-----BEGIN PRIVATE KEY-----\n"
                             "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQg4J7aWksEoMeA0lBw\n"
                             "vevhPdTMTKNHzEs7bvQkQlsyn+ShRANCAARHb/cdIQcpe5PdTfplO4R9gePejA13\n"
                             "iaLQxq54ZkixSZB9kOkx+ZyCxWbvhBft1zECvcAMnClzML4VSSnRqCiq\n"
                             "-----END PRIVATE KEY-----\n";

// Times short enough to run the whole ladder in a test: three retries, then given up.
DeliveryTimes quick() {
    DeliveryTimes t;
    t.attemptLimit = 1s; // a loaded machine still answers within it
    t.backoff = {20ms, 20ms, 20ms};
    t.retryEvery = 10s;
    t.usefulness = 5s;
    return t;
}

Target wecom(const LocalHttpServer& server) {
    Target t = newTarget(TargetKind::WeCom);
    t.url = server.url("/cgi-bin/webhook/send?key=KEY-123456");
    return t;
}

AlarmEvent alarmAt(int period) {
    return {QStringLiteral("腾讯分分彩"),
            QString::number(202612080000 + period),
            QStringLiteral("百十个"),
            QStringLiteral("【第 1 期】进行中……"),
            3,
            271,
            {}};
}

QJsonObject bodyOf(const zuohao::test::ReceivedRequest& r) {
    return QJsonDocument::fromJson(r.body).object();
}
} // namespace

class TestNotifyDelivery : public QObject {
    Q_OBJECT

    std::unique_ptr<LocalHttpServer> m_server; // a new one for every test
    LocalHttpServer& server() { return *m_server; }
    std::unique_ptr<NotificationCenter> center;

    void waitRequests(int n) { QTRY_VERIFY_WITH_TIMEOUT(server().requests().size() >= n, kWaitMs); }
    void waitIdle() { QTRY_VERIFY_WITH_TIMEOUT(center->pending() == 0, kWaitMs); }
    QString lastLog() const { return center->log().entries().back().line(); }

private slots:
    void init() {
        m_server = std::make_unique<LocalHttpServer>();
        QVERIFY(server().listen());
        center = std::make_unique<NotificationCenter>();
        center->setTimes(quick());
        center->postman().setClock([] { return qint64(1700000000123); });
    }

    void eachKindPutsItsDocumentedRequestOnTheWire() {
        server().setAnswer("/robot/send", Answer::text(kOk));
        server().setAnswer("/hook", Answer::text(R"({"code":0})"));
        Target ding = newTarget(TargetKind::DingTalk);
        ding.url = server().url("/robot/send?access_token=TOKEN");
        ding.secret = QStringLiteral("SEC0123456789abcdef加签");
        Target feishu = newTarget(TargetKind::Feishu);
        feishu.url = server().url("/hook");
        feishu.secret = QStringLiteral("feishu-secret-XYZ");
        center->setTargets({ding, feishu});
        center->alarm(alarmAt(123));
        waitRequests(2);
        waitIdle();
        for (const auto& r : server().requests()) {
            QCOMPARE(r.method, QByteArray("POST"));
            QVERIFY(r.header("Content-Type").startsWith("application/json"));
            const QJsonObject o = bodyOf(r);
            if (r.target.startsWith("/robot/send")) {
                // Python: quote_plus(b64encode(hmac(secret, "1700000000123\n" + secret))).
                QVERIFY2(
                    r.target.endsWith("&timestamp=1700000000123&sign=merocpHGggaUsQRHfmb%2BA3f1f2"
                                      "ylk9pTCwUfCDTqB2Q%3D"),
                    r.target.constData());
                QVERIFY(o["text"].toObject()["content"].toString().contains("第202612080123期"));
            } else {
                QCOMPARE(o["timestamp"].toString(), QStringLiteral("1700000000"));
                QCOMPARE(o["sign"].toString(),
                         QStringLiteral("o1KBpJTznX8C4fxbt8J7Da9Mp4a6EeqmnxCnoApf2vI="));
                QCOMPARE(o["msg_type"].toString(), QStringLiteral("text"));
            }
        }
        QVERIFY(lastLog().contains(QStringLiteral("已送达")));
    }

    void failuresAreRetriedThenGivenUpAndTold_data() {
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<int>("requests"); // 0: every answer is asked for, then 1 + 3 retries
        QTest::addColumn<QString>("reason");
        QTest::newRow("500 then ok")
            << QList<Answer>{Answer::text("x", 500), Answer::text(kOk)} << 2 << QString();
        QTest::newRow("timeout then ok")
            << QList<Answer>{Answer::hang(), Answer::text(kOk)} << 2 << QString();
        QTest::newRow("429 then ok")
            << QList<Answer>{Answer::text("slow down", 429), Answer::text(kOk)} << 2 << QString();
        QTest::newRow("robot rate limit then ok")
            << QList<Answer>{Answer::text(R"({"errcode":45009,"errmsg":"api freq out of limit"})"),
                             Answer::text(kOk)}
            << 2 << QString();
        // What no retry can mend is told at once.
        QTest::newRow("robot refuses the keyword")
            << QList<Answer>(
                   4, Answer::text(R"({"errcode":310000,"errmsg":"keywords not in content"})"))
            << 1 << QStringLiteral("errcode 310000：keywords not in content");
        QTest::newRow("403") << QList<Answer>(4, Answer::text("no", 403)) << 1
                             << QStringLiteral("HTTP 403");
        QTest::newRow("always 503")
            << QList<Answer>(4, Answer::text("busy", 503)) << 4 << QStringLiteral("HTTP 503");
    }
    void failuresAreRetriedThenGivenUpAndTold() {
        QFETCH(QList<Answer>, answers);
        QFETCH(int, requests);
        QFETCH(QString, reason);
        for (const Answer& a : answers)
            server().enqueue("/cgi-bin/webhook/send", a);
        QSignalSpy told(center.get(), &NotificationCenter::statusText);
        DeliveryTimes t = quick();
        t.retryEvery = 3s; // past the ladder the next try would be too late: the alarm is dropped
        t.usefulness = t.retryEvery;
        center->setTimes(t);
        center->setTargets({wecom(server())});
        center->alarm(alarmAt(1));
        waitIdle();
        QCOMPARE(server().requests().size(), requests);
        QCOMPARE(told.size(), reason.isEmpty() ? 0 : 1);
        if (!reason.isEmpty()) {
            QVERIFY2(told[0][0].toString().contains(reason), qPrintable(told[0][0].toString()));
            QVERIFY(lastLog().contains(QStringLiteral("未送达")));
        }
        // The key of the address never reaches the log or the status line.
        QVERIFY(!center->log().text().contains("KEY-123456"));
    }

    void aRefusedConnectionIsRetriedAndGivenUp() {
        Target t = wecom(server());
        server().stop(); // nothing listens on the port any more
        QSignalSpy told(center.get(), &NotificationCenter::statusText);
        center->setTargets({t});
        center->alarm(alarmAt(1));
        waitIdle();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0][0].toString().contains(QStringLiteral("连接被拒绝")),
                 qPrintable(told[0][0].toString()));
        QCOMPARE(center->log().entries().size(), std::size_t(4));
    }

    void alarmsWaitingBehindAnAttemptGoAsOne() {
        server().enqueue("/cgi-bin/webhook/send", Answer::hang());
        server().setAnswer("/cgi-bin/webhook/send", Answer::text(kOk));
        DeliveryTimes t = quick();
        t.attemptLimit = 1s;
        center->setTimes(t);
        center->setTargets({wecom(server())});
        for (int i = 1; i <= 5; ++i)
            center->alarm(alarmAt(i)); // the first hangs; the other four wait behind it
        waitIdle();
        // The first once more (it may have arrived), then the other four as one.
        QCOMPARE(server().requests().size(), 3);
        const QString folded =
            bodyOf(server().requests()[2])["text"].toObject()["content"].toString();
        QVERIFY2(folded.contains("第202612080005期") &&
                     folded.contains(QStringLiteral("合并此前 3 次告警：第202612080002期、"
                                                    "第202612080003期、第202612080004期")),
                 qPrintable(folded));
    }

    // A target that hangs, then fails, then recovers: every alarm arrives, in order, the
    // first at most twice (the log says so), and soon after the recovery. The timeline is
    // printed for the record.
    void aTargetThatHangsFailsAndRecoversGetsEveryAlarm() {
        const QByteArray path = "/cgi-bin/webhook/send";
        server().enqueue(path, Answer::hang());
        server().setAnswer(path, Answer::text("down", 500));
        DeliveryTimes t;
        t.attemptLimit = 500ms;
        t.backoff = {300ms, 3s, 6s};
        t.retryEvery = 10s;
        t.usefulness = 60s;
        center->setTimes(t);
        center->setTargets({wecom(server())});
        QElapsedTimer clock;
        clock.start();
        QStringList timeline;
        auto mark = [&](const QString& what) {
            timeline << QStringLiteral("%1 ms  %2").arg(clock.elapsed(), 5).arg(what);
        };
        connect(&server(), &LocalHttpServer::requestReceived, this,
                [&] { mark(QStringLiteral("request %1").arg(server().requests().size())); });
        connect(center.get(), &NotificationCenter::logChanged, this,
                [&] { mark(center->log().entries().back().outcome); });
        auto waitLog = [&](int entries) {
            QTRY_VERIFY_WITH_TIMEOUT(int(center->log().entries().size()) >= entries, kWaitMs);
        };
        mark(QStringLiteral("alarm 1 (the server hangs)"));
        center->alarm(alarmAt(1));
        waitLog(2); // cut off, then refused with a 500
        mark(QStringLiteral("alarm 2"));
        center->alarm(alarmAt(2)); // owed: merged and tried at once
        waitLog(3);
        mark(QStringLiteral("the server recovers"));
        server().setAnswer(path, Answer::text(kOk));
        const qint64 recovered = clock.elapsed();
        waitIdle();
        const qint64 delivered = clock.elapsed();
        mark(QStringLiteral("alarm 3"));
        center->alarm(alarmAt(3));
        waitIdle();
        qInfo().noquote() << "\n" + timeline.join(QLatin1Char('\n'));

        const auto& log = center->log().entries();
        QVERIFY2(log[0].outcome.contains(QStringLiteral("可能已送达")), qPrintable(log[0].outcome));
        // Tried again at once with alarm 2, and once more after the first wait of the ladder.
        QVERIFY2(delivered - recovered < 300 + 1500, qPrintable(timeline.join('\n')));
        QStringList sent;
        for (const auto& r : server().requests())
            sent << bodyOf(r)["text"].toObject()["content"].toString();
        QCOMPARE(sent.size(), 5); // hang, 500, 500, delivered (1 and 2), delivered (3)
        QVERIFY(sent[3].contains("第202612080002期") &&
                sent[3].contains(QStringLiteral("合并此前 1 次告警：第202612080001期")));
        QVERIFY(sent[4].contains("第202612080003期") && !sent[4].contains(QStringLiteral("合并")));
        QVERIFY(log.back().title.contains("第202612080003期"));
        QVERIFY2(log[log.size() - 2].outcome.contains(QStringLiteral("也可能已送达")),
                 qPrintable(log[log.size() - 2].outcome));
    }

    void aHangingTargetDelaysNoOther() {
        server().setAnswer("/hang", Answer::hang());
        server().setAnswer("/cgi-bin/webhook/send", Answer::text(kOk));
        DeliveryTimes t = quick();
        t.attemptLimit = 5s;
        center->setTimes(t);
        Target stuck = wecom(server());
        stuck.id = QStringLiteral("stuck");
        stuck.url = server().url("/hang?key=1");
        center->setTargets({stuck, wecom(server())});
        for (int i = 1; i <= 3; ++i) {
            center->alarm(alarmAt(i));
            QTRY_VERIFY_WITH_TIMEOUT(server().requestCount("/cgi-bin/webhook/send") == i, kWaitMs);
        }
        // The server has each request; its answer reaches the log a moment later.
        QTRY_COMPARE_WITH_TIMEOUT(center->log().text().count(QStringLiteral("已送达")), 3, kWaitMs);
        QCOMPARE(server().requestCount("/hang"), 1); // still on its first attempt
    }

    void theLogIsKeptOnDiskAndReadBack() {
        QTemporaryDir dir;
        const QString file = dir.filePath("notify-log.txt");
        server().setAnswer("/cgi-bin/webhook/send", Answer::text(kOk));
        QVERIFY(center->setLogFile(file));
        center->setTargets({wecom(server())});
        center->alarm(alarmAt(7));
        waitIdle();
        NotificationCenter later;
        QVERIFY(later.setLogFile(file));
        QCOMPARE(later.log().text(), center->log().text());
        QVERIFY(later.log().text().contains(QStringLiteral("告警 腾讯分分彩 第202612080007期")));
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray onDisk = written.readAll();
        written.close(); // an open file cannot be renamed on Windows
        QVERIFY(onDisk.contains("第202612080007期") && !onDisk.contains("KEY-123456"));
        // Rotated past its bound, one older file kept, the newest entries read back.
        DeliveryLog big;
        QVERIFY(big.setFile(file));
        const int n = int(2 * DeliveryLog::kFileLimit / 80);
        for (int i = 0; i < n; ++i)
            big.add({QDateTime::currentDateTime(), "t\tab", "https://x/…", QString::number(i),
                     "已送达"});
        QVERIFY(QFileInfo(file).size() <= DeliveryLog::kFileLimit + 200);
        QVERIFY(QFileInfo::exists(file + ".1"));
        DeliveryLog reread;
        QVERIFY(reread.setFile(file));
        QCOMPARE(reread.entries().size(), DeliveryLog::kLimit);
        QCOMPARE(reread.entries().back().title, QString::number(n - 1));
        QCOMPARE(reread.entries().back().target, QStringLiteral("t ab"));
    }

    void httpsIsVerified() {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        const QSslCertificate certificate{QByteArray(kTestCert)};
        tls.setLocalCertificate(certificate);
        tls.setPrivateKey(QSslKey(QByteArray(kTestKey), QSsl::Ec));
        LocalHttpServer secure;
        QVERIFY(secure.listenTls(tls));
#ifdef Q_OS_WIN
        // Wine's TLS cannot serve a handshake from this process: the client only times out.
        if (QSettings(QStringLiteral("HKEY_CURRENT_USER\\Software\\Wine"), QSettings::NativeFormat)
                .childGroups()
                .size() > 0)
            QSKIP("the local TLS server needs a TLS stack that can serve (not Wine's)");
#endif
        secure.setAnswer("/cgi-bin/webhook/send", Answer::text(kOk));
        Target t = wecom(secure);
        QVERIFY(t.url.startsWith("https://"));
        auto result = [&] {
            std::optional<AttemptResult> got;
            center->postman().send(t, Message{}, 5s, this,
                                   [&](const AttemptResult& r) { got = r; });
            [&] { QTRY_VERIFY_WITH_TIMEOUT(got.has_value(), kWaitMs); }();
            return got.value_or(AttemptResult{});
        };
        const AttemptResult unknown = result(); // a certificate no authority vouches for
        QVERIFY(!unknown.accepted);
        QVERIFY2(unknown.reason.contains(QStringLiteral("证书")), qPrintable(unknown.reason));
        center->postman().addCaCertificates(QList<QSslCertificate>{certificate});
        const AttemptResult trusted = result();
        QVERIFY2(trusted.accepted, qPrintable(trusted.answerText()));
    }
};

QTEST_GUILESS_MAIN(TestNotifyDelivery)
#include "test_notify_delivery.moc"

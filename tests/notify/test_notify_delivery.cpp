// Delivery against a local HTTP(S) server on 127.0.0.1: the request on the wire, retries on a
// 500, a timeout, a refused connection and a robot's error code in a 200, the coalescing of
// alarms, HTTPS verification, and zuohao-cli notify sending the same request.
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslKey>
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

// Times short enough to run the whole ladder in a test.
DeliveryTimes quick(std::chrono::milliseconds window = 0ms) {
    DeliveryTimes t;
    t.attemptLimit = 300ms;
    t.backoff = {20ms, 20ms, 20ms};
    t.coalesceWindow = window;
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
            271};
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
        QTest::addColumn<bool>("delivered");
        QTest::addColumn<QString>("reason");
        QTest::newRow("500 then ok")
            << QList<Answer>{Answer::text("x", 500), Answer::text(kOk)} << true << QString();
        QTest::newRow("timeout then ok")
            << QList<Answer>{Answer::hang(), Answer::text(kOk)} << true << QString();
        QTest::newRow("robot code in 200")
            << QList<Answer>(
                   4, Answer::text(R"({"errcode":310000,"errmsg":"keywords not in content"})"))
            << false << QStringLiteral("errcode 310000：keywords not in content");
        QTest::newRow("always 503")
            << QList<Answer>(4, Answer::text("busy", 503)) << false << QStringLiteral("HTTP 503");
    }
    void failuresAreRetriedThenGivenUpAndTold() {
        QFETCH(QList<Answer>, answers);
        QFETCH(bool, delivered);
        QFETCH(QString, reason);
        for (const Answer& a : answers)
            server().enqueue("/cgi-bin/webhook/send", a);
        QSignalSpy told(center.get(), &NotificationCenter::statusText);
        center->setTargets({wecom(server())});
        center->alarm(alarmAt(1));
        waitIdle();
        QCOMPARE(server().requests().size(), delivered ? answers.size() : 4); // 1 + 3 retries
        QCOMPARE(told.size(), delivered ? 0 : 1);
        if (!delivered) {
            QVERIFY(told[0][0].toString().contains(reason));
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

    void alarmsInABurstAreCoalescedPerTarget() {
        server().setAnswer("/cgi-bin/webhook/send", Answer::text(kOk));
        center->setTimes(quick(400ms));
        center->setTargets({wecom(server())});
        for (int i = 1; i <= 5; ++i)
            center->alarm(alarmAt(i));
        waitRequests(1);
        waitIdle();
        QCOMPARE(server().requests().size(), 2); // the first at once, the other four as one
        const QString folded =
            bodyOf(server().requests()[1])["text"].toObject()["content"].toString();
        QVERIFY2(folded.contains("第202612080005期") &&
                     folded.contains(QStringLiteral("合并此前 3 次告警")),
                 qPrintable(folded));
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

    void theCommandLineSendsTheSameRequest() {
        const QString cli = QStringLiteral(ZUOHAO_CLI);
        auto run = [&](const QStringList& args) {
            QProcess p;
            p.start(cli, args);
            [&] { QTRY_VERIFY_WITH_TIMEOUT(p.state() == QProcess::NotRunning, kWaitMs); }();
            return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAllStandardError() +
                                                                  p.readAllStandardOutput()));
        };
        server().enqueue("/hook", Answer::text(R"({"code":0})"));
        server().enqueue("/hook", Answer::text(R"({"code":19021,"msg":"sign match fail"})"));
        const QStringList args{"notify",
                               "--kind",
                               "feishu",
                               "--url",
                               server().url("/hook"),
                               "--secret",
                               "s3",
                               "--text",
                               QStringLiteral("你好")};
        QCOMPARE(run(args).first, 0);
        const auto refused = run(args);
        QCOMPARE(refused.first, 1);
        QCOMPARE(refused.second, QStringLiteral("error: not accepted: HTTP 200 "
                                                R"({"code":19021,"msg":"sign match fail"})"
                                                " (code 19021)\n"));
        QCOMPARE(bodyOf(server().requests()[0])["content"].toObject()["text"].toString(),
                 QStringLiteral("你好"));
        QVERIFY(!bodyOf(server().requests()[0])["sign"].toString().isEmpty());
        QCOMPARE(run({"notify", "--kind", "mail", "--url", "x", "--text", "t"}).first, 2);
        server().stop();
        QCOMPARE(run(args),
                 std::make_pair(1, QStringLiteral("error: not sent: connection refused\n")));
        QCOMPARE(
            run({"notify", "--kind", "wecom", "--url", "http://8.8.8.8/", "--text", "t"}).first, 2);
    }
};

QTEST_GUILESS_MAIN(TestNotifyDelivery)
#include "test_notify_delivery.moc"

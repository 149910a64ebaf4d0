// What the program says when one of its devices is plugged in but the user
// may not open it: the fix, once, and where the installation carries the
// helper and pkexec is there, an offer to install the access rule at once.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class DeviceAccessOffer : public QObject {
    Q_OBJECT
public:
    explicit DeviceAccessOffer(QObject* parent = nullptr);

    // The controller could not open path; error says why.
    void OnOpenFailed(const QString& path, const QString& error);

    // The helper that installs the rule, beside the installed program; empty
    // when this installation has none.
    static QString HelperPath();

    // What it uses, replaceable for tests: the helper and pkexec (empty when
    // missing), a notice, a question (true for OK), starting the fixed
    // command, and whether a node is closed to us.
    QString helperPath;
    QString pkexecPath;
    std::function<void(const QString& text)> notify;
    std::function<bool(const QString& text)> ask;
    std::function<void(const QString& program, const QStringList& args)> run;
    std::function<bool(const QString& path)> accessDenied;

signals:
    // The rule was installed: the devices are worth another try.
    void RuleInstalled();

private:
    bool offered_ = false;
};

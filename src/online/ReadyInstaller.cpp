#include "ReadyInstaller.h"

#include "online/KestovaWS.h"
#include "online/UpdateRules.h"

#include "platform/Dialogs.h"
#include "platform/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

bool askToInstall(const QString &installer, bool *shuttingDown, const std::function<void()> &quit)
{
    MessageDialogSpec question;
    question.icon = DialogIcon::Question;
    question.message = UpdateRules::ReadyQuestion;
    question.actionCaption = UpdateRules::InstallNowCaption;
    question.cancelCaption = UpdateRules::InstallLaterCaption;
    if (Dialogs::showModal(question) != DialogButton::Action)
        return true;
    if (!Dialogs::openUrl(QUrl::fromLocalFile(installer))) {
        Log::debug(QStringLiteral("Ready installer: the desktop did not open ") + installer);
        Dialogs::msgBox(UpdateRules::OpenFailedText.arg(QDir::toNativeSeparators(QFileInfo(installer).path())));
        return true;
    }
    if (shuttingDown)
        *shuttingDown = true;
    if (quit)
        quit();
    return true;
}

} // namespace

bool ReadyInstallerCheck::operator()() const
{
    if (isShuttingDownToInstallUpgrade && *isShuttingDownToInstallUpgrade)
        return false;
    const QString recordPath = folder + QLatin1Char('/') + UpdateRules::RecordFileName;
    QFile recordFile(recordPath);
    if (!recordFile.open(QIODevice::ReadOnly))
        return false;
    const QString text = QString::fromUtf8(recordFile.read(4096));
    recordFile.close();

    const std::optional<UpdateRules::InstallerRecord> record = UpdateRules::parseRecord(text);
    if (!record) {
        Log::debug(QStringLiteral("Ready installer: removing a record this program did not write"));
        QFile::remove(recordPath);
        return false;
    }
    const QString installer = folder + QLatin1Char('/') + record->fileName;
    const QFileInfo info(installer);
    if (!info.exists() || info.isSymLink() || !info.isFile())
        return false;

    const std::optional<QString> digest = UpdateRules::md5OfFile(installer);
    const bool newer = record->version > running;
    if (digest && KestovaWS::sameText(*digest, record->md5) && newer)
        return askToInstall(installer, isShuttingDownToInstallUpgrade, quit);

    // Installed already, older, or changed on disk: it goes, and its record with it.
    if (QFile::remove(installer))
        QFile::remove(recordPath);
    return false;
}

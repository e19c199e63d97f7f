/*
 * Decides, from a small record in the per-user folder, whether a downloaded installer is worth
 * offering, and asks about it. The cheap tests come first and answer within the call: the shutdown
 * flag, the record's text, the file's kind and its version. Only a newer, ordinary file is handed
 * to FileDigest, whose callback compares the digest, asks once more whether the question is still
 * wanted, and then shows it. Every path ends in one call of `done`, unless the context goes away
 * first.
 */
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

void askToInstall(const QString &installer, bool *shuttingDown, const std::function<void()> &quit)
{
    MessageDialogSpec question;
    question.icon = DialogIcon::Question;
    question.message = UpdateRules::ReadyQuestion;
    question.actionCaption = UpdateRules::InstallNowCaption;
    question.cancelCaption = UpdateRules::InstallLaterCaption;
    if (Dialogs::showModal(question) != DialogButton::Action)
        return;
    // Opening comes before the flag and the quit, so when the desktop refuses the file the program
    // keeps running and the installer and its record stay for a later attempt.
    if (!Dialogs::openUrl(QUrl::fromLocalFile(installer))) {
        Log::debug(QStringLiteral("Ready installer: the desktop did not open ") + installer);
        Dialogs::msgBox(UpdateRules::OpenFailedText.arg(QDir::toNativeSeparators(QFileInfo(installer).path())));
        return;
    }
    if (shuttingDown)
        *shuttingDown = true;
    if (quit)
        quit();
}

} // namespace

void ReadyInstallerCheck::operator()(QObject &context, std::function<void(bool asked)> done) const
{
    const auto answer = [&done](bool asked) {
        if (done)
            done(asked);
    };
    // A quit for an installation is already under way, so a second question would be pointless.
    if (isShuttingDownToInstallUpgrade && *isShuttingDownToInstallUpgrade)
        return answer(false);
    const QString recordPath = folder + QLatin1Char('/') + UpdateRules::RecordFileName;
    QFile recordFile(recordPath);
    if (!recordFile.open(QIODevice::ReadOnly))
        return answer(false);
    // At most 4096 bytes are read, so an oversized file costs little; what was read must still
    // parse as a whole record.
    const QString text = QString::fromUtf8(recordFile.read(4096));
    recordFile.close();

    const std::optional<UpdateRules::InstallerRecord> record = UpdateRules::parseRecord(text);
    if (!record) {
        Log::debug(QStringLiteral("Ready installer: removing a record this program did not write"));
        QFile::remove(recordPath);
        return answer(false);
    }
    const QString installer = folder + QLatin1Char('/') + record->fileName;
    const QFileInfo info(installer);
    if (!info.exists() && !info.isSymLink()) {
        // Nothing left to offer: without this the record would be read again at every start.
        Log::debug(QStringLiteral("Ready installer: removing the record of an installer that is gone"));
        QFile::remove(recordPath);
        return answer(false);
    }
    // A link or a folder under the installer's name is left alone, and the record stays too.
    if (info.isSymLink() || !info.isFile())
        return answer(false);

    // Captures copies, since it may run long after this call has returned. The record goes only
    // once the installer is gone; if the removal fails, a later check finds both and tries again.
    const auto removeInstaller = [installer, recordPath] {
        // Installed already, older, or changed on disk: it goes, and its record with it.
        if (QFile::remove(installer))
            QFile::remove(recordPath);
    };
    if (!(record->version > running)) {
        removeInstaller(); // no digest can make it newer
        return answer(false);
    }
    // The callback works on a copy because this object may no longer exist when the digest
    // arrives; the flag is still shared through its pointer.
    const ReadyInstallerCheck self = *this;
    new FileDigest(
        installer,
        [self, installer, expected = record->md5, removeInstaller, done](const std::optional<QString> &digest) {
            const auto finish = [&done](bool asked) {
                if (done)
                    done(asked);
            };
            if (!digest || !KestovaWS::sameText(*digest, expected)) {
                removeInstaller();
                return finish(false);
            }
            // Hashing takes time, so the flag is read again here: a shutdown may have begun since
            // the first test.
            if ((self.isShuttingDownToInstallUpgrade && *self.isShuttingDownToInstallUpgrade) ||
                (self.mayAsk && !self.mayAsk()))
                return finish(false);
            if (self.beforeAsking)
                self.beforeAsking();
            askToInstall(installer, self.isShuttingDownToInstallUpgrade, self.quit);
            finish(true);
        },
        digest, &context);
}

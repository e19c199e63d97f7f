#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The addresses the program hands to the browser or the mail program. They
// are built from settings (the maker's web host and support address), and
// only "http", "https" and "mailto" addresses are ever opened.
namespace LinkRules {

// Whether an address may be opened: http or https with a host, or mailto
// with one plain address and nothing else.
bool mayOpen(const QUrl &url);

// "mailto:" and the support address; none when the address is empty or not
// a plain address.
std::optional<QUrl> supportMail(const QString &address);

// The maker's page on its web host for a product ("Vintoral", or "all" for
// all of its products): http://<host>/desktop-redirects/vintoral-desktop.php
// ?product=<product>. None when the host is empty or not a plain host name.
std::optional<QUrl> productPage(const QString &host, const QString &product);

} // namespace LinkRules

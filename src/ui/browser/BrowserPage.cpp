/*
 * Hands each navigation request to the gate given at construction; without a gate, every
 * navigation goes ahead.
 */
#include "ui/browser/BrowserPage.h"

#include <utility>

namespace vt {

BrowserPage::BrowserPage(QWebEngineProfile* profile, NavigationGate gate, QObject* parent)
    : QWebEnginePage(profile, parent), gate_(std::move(gate)) {}

bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  return gate_ ? gate_(url, type, isMainFrame) : true;
}

}  // namespace vt

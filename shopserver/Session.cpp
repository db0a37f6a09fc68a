// The shop's browser session.
#include "Session.h"

#include "MainPage.h"
#include "system/VexaSystem.h"

namespace shop {

Session::Session(QString id) : WebSession(std::move(id)) {}
Session::~Session() = default;

WebUser& Session::User() {
  if (!mUser) mUser = std::make_unique<WebUser>();
  return *mUser;
}

MainPage& Session::mainPage() {
  if (!page_) {
    page_ = std::make_unique<MainPage>();
    page_->owner = this;
    page_->open();
  }
  return *page_;
}

web::Page* Session::defaultPage() { return &mainPage(); }

bool Session::holdsState() const { return mUser && (mUser->LoggedIn() || mUser->CartitemCount() > 0); }

void Session::closed() {
  // The browser shows the shop's closing text; the log line is written only
  // at a debug level above 0.
  VexaSystem::DebugLog(QStringLiteral("Session javascript"));
}

void Session::timedOut() { VexaSystem::DebugLog(QStringLiteral("Session timeout")); }

Session* Session::of(web::Control* control) {
  return control ? dynamic_cast<Session*>(control->session()) : nullptr;
}

Session* Session::current() { return dynamic_cast<Session*>(web::WebSession::current()); }

}  // namespace shop

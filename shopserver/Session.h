// The shop's browser session: its shop customer (made on first use, never
// replaced) and its one page, MainPage.
#pragma once

#include "WebUser.h"
#include "web/WebSession.h"

#include <memory>

namespace shop {

class MainPage;

class Session : public web::WebSession {
 public:
  explicit Session(QString id);
  ~Session() override;

  // The session's customer: logged out with an empty cart at first; the
  // same object for the session's whole life.
  WebUser& User();
  // The session's page, built on the first call.
  MainPage& mainPage();
  web::Page* defaultPage() override;
  void closed() override;
  // A cart with lines or a logged-in customer.
  bool holdsState() const override;
  // Logs "Session timeout".
  void timedOut() override;

  // The session that owns the control, or null.
  static Session* of(web::Control* control);
  // The session of the request being handled, or null.
  static Session* current();

 private:
  std::unique_ptr<WebUser> mUser;
  std::unique_ptr<MainPage> page_;
};

}  // namespace shop

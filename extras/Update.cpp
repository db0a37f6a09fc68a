// The update notice.
#include "Update.h"

#include "DataFolders.h"
#include "system/Platform.h"

#include <QLabel>
#include <QPushButton>
#include <QUrl>

// Shows a notice and, on its default button, hands a web address to the browser. The address is
// looked up at that press, not when the window is built, so it follows the configuration store's
// current content.
const char* const Update::kDefaultAddress = "https://www.example.org/ventorix/update";

QString Update::address() {
  const QString key = QStringLiteral("config.updateurl");
  const auto& store = DataFolders::configStore();
  // Calling an empty std::function throws, so exists is tested before it is used.
  if (store.exists && store.exists(key)) {
    const QString configured = store.get(key).trimmed();
    const QUrl url(configured);
    if (url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")))
      return configured;
  }
  return QString::fromLatin1(kDefaultAddress);
}

Update::Update(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Update"));
  setWindowTitle(QStringLiteral("Updatepr\u00FCfung"));
  setFixedSize(401, 237);
  auto* text = new QLabel(
      QStringLiteral(
          "Diese Funktion \u00F6ffnet ein Browserfenster zur Verlags-Website, damit Sie pr\u00FCfen "
          "k\u00F6nnen, ob eine neuere Ventorix-Version existiert.\n\nZu diesem Zweck muss die "
          "Anwendung eine Verbindung mit dem Internet herstellen. Bitte best\u00E4tigen Sie etwaige "
          "R\u00FCckfragen durch Firewalls oder kontaktieren Sie Ihren Systemadministrator."),
      this);
  text->setObjectName(QStringLiteral("StaticUpdateText"));
  text->setGeometry(20, 20, 361, 143);
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* closeButton = new QPushButton(QStringLiteral("Schlie\u00DFen"), this);
  closeButton->setObjectName(QStringLiteral("PushButton2"));
  closeButton->setGeometry(20, 195, 93, 22);
  // Keeps Enter on the default button even while this one has the focus.
  closeButton->setAutoDefault(false);
  auto* open = new QPushButton(QStringLiteral("Browser \u00F6ffnen"), this);
  open->setObjectName(QStringLiteral("PushButton1"));
  open->setGeometry(248, 195, 133, 22);
  open->setDefault(true);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(open, &QPushButton::clicked, this, [this] {
    // The outcome is the browser's business; the window closes either way.
    Platform::openUrl(address());
    accept();
  });
}

// The five default legal texts of the web shop that the schema top-up
// writes into a learning situation lacking them: terms and conditions,
// contact page, imprint, cancellation policy and privacy notice. German
// HTML fragments with named entities for a fictional model company.
#pragma once

#include <QString>

namespace LegalTexts {

QString agb();         // "company.EditOnlineAGBHTML"
QString contact();     // "company.EditOnlineContactHTML"
QString imprint();     // "company.EditOnlineImprintHTML"
QString revocation();  // "company.EditOnlineRevocationHTML"
QString gdpr();        // "company.EditOnlineGDPRHTML"

}  // namespace LegalTexts

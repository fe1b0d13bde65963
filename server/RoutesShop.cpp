// The mailbox and store routes: the player's mail after an id, the claim of a mail's reward (granted
// once by the server), and the check of a store receipt before the client grants the product.
#include <httplib.h>

#include "server/Mailbox.h"
#include "server/RouteKit.h"
#include "server/Routes.h"

namespace server {

namespace {

void GetMail(const Call& call, httplib::Response& res) {
    int64_t lastId = IntParam(call.request, "last_id", 0);
    SendRecord(res, {{"mail_list", call.context.mailbox->MailAfter(call.PlayerUid(), lastId)}});
}

void ClaimMail(const Call& call, httplib::Response& res) {
    if (!call.body.is_object()) return SendRefusal(res, Code::kClientDataInvalid, "The body must be an object.");
    MailClaim claim = call.context.mailbox->Claim(*call.context.players, call.PlayerUid(),
                                                  IntMember(call.body, "email_id", -1));
    if (claim.errorCode != 0) return SendRefusal(res, claim.errorCode, claim.message);
    SendRecord(res, claim.reward);
}

void VerifyReceipt(const Call& call, httplib::Response& res) {
    if (!call.body.is_object()) return SendRefusal(res, Code::kClientDataInvalid, "The body must be an object.");
    std::string message;
    int code = call.context.receipts->Accept(call.PlayerUid(), TextMember(call.body, "iap_id"),
                                             TextMember(call.body, "receipt"), &message);
    if (code != 0) return SendRefusal(res, code, message);
    SendSuccess(res);
}

}  // namespace

void RegisterShopRoutes(httplib::Server& http, ServerContext& ctx) {
    GetWithPlayer(http, ctx, "/v2/mail/get_mail", GetMail);
    PostWithPlayer(http, ctx, "/v2/mail/claim_reward", ClaimMail);
    PostWithPlayer(http, ctx, "/v2/purchase/verify_receipt", VerifyReceipt);
}

}  // namespace server

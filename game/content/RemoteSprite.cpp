/*
 * Downloads a PNG when the component starts, writes it to the shared image cache and puts the
 * sprite read back from there on the renderer beside it.
 */
#include "content/RemoteSprite.h"

#include "content/RemoteImage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/render/SpriteRenderer.h"

void RemoteSprite::Start() {
    if (url.empty()) return;
    engine::Handle<RemoteSprite> self(this);
    engine::HttpRequest request;
    request.url = url;
    // The address is copied because the component may be gone when the response arrives.
    engine::HttpClient::Send(request, [self, address = url](const engine::HttpResponse& response) {
        // The picture is decoded through the image cache's file, which keeps it for later sessions too.
        const bool decodable = response.IsSuccess() && Utils::ImageCacheLoader::ReadPngSize(response.body);
        if (!decodable) {
            engine::LogWarning("RemoteSprite: download failed {}", address);
            return;
        }
        // Written before the handle test, so the file is kept even if the component is gone, and
        // before LoadImageCache, which reads it.
        Utils::ImageCacheLoader::CacheImage(address, response.body);
        if (!self) return;
        engine::SpriteRenderer* renderer = self->GetGameObject()->GetComponent<engine::SpriteRenderer>();
        auto sprite = Utils::ImageCacheLoader::LoadImageCache(address);
        // Without a renderer or sprite, IsLoaded stays false.
        if (!renderer || !sprite) return;
        renderer->SetSprite(sprite);
        self->m_Loaded = true;
    });
}

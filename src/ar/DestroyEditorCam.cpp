/*
 * Destroys the whole scene object it sits on, not just itself.
 */
#include "ar/DestroyEditorCam.h"

#include "platform/engine/SceneObject.h"

ENGINE_REGISTER_COMPONENT(DestroyEditorCam);

void DestroyEditorCam::Start() { engine::Destroy(gameObject()); }

/*
 * Registers the model renderer and animator types with the given component registry.
 */
#include "platform/model/ModelRegistration.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/model/ModelAnimator.h"
#include "platform/model/ModelRenderer.h"

void RegisterModelComponents(rl::ComponentRegistry& registry) {
  registry.Register<rl::model::ModelRenderer>();
  registry.Register<rl::model::ModelAnimator>();
}

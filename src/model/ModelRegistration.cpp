/*
 * Registers the model components, renderer and animator, with the registry it is given.
 */
#include "model/ModelRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "model/ModelAnimator.h"
#include "model/ModelRenderer.h"

void RegisterModelComponents(rl::ComponentRegistry& registry) {
  registry.Register<rl::model::ModelRenderer>();
  registry.Register<rl::model::ModelAnimator>();
}

#!/usr/bin/env python3
"""Lets the selected character and ink pet ride along in the run of
assets/Scenes/Main.json (ids 69000 to 69499):

- Player/Model becomes the holder of the active character's model: its authored look moves
  out (the records' templates hold copies of it, made by make_equipment_models.py, which
  therefore runs first), and a child Player/Equipment carries the character's applier and
  the holder its abilities are attached to at game start.
- The root object InkPetHolder switches on its child InkPet at the play press: the ink
  pet's applier (its model hands the stroke its ink) with its ability holder, following
  the character, floating over its head; beside the menu InkPetMenuDisplay shows the ink
  pet instead.
- Player/Mount switches on its child Ride at the play press: the mount's applier places the
  active (chosen or trialled) mount's model there, and the model's vehicle is ridden from
  the start of the run; its unmounting switches Ride off. A mount without a vehicle (the
  free plank) leaves the run on foot.

Every other object keeps its text.

    scripts/make_equipment_run.py [path/to/Main.json]
"""
import json
import sys
from pathlib import Path

from scene_text import IdBlock, put_root

ROOT = Path(__file__).resolve().parent.parent
SCENE = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "assets/Scenes/Main.json"

IDS = range(69000, 69500)
STATE_GAME = 9


def Ids(start, stop):
    """Ids of this script numbered from `start` on, below `stop`."""
    return IdBlock(start - 1, stop, IDS)


def empty(nid, name, pos=(0, 0, 0), scale=None, children=(), components=()):
    transform = {"position": list(pos)}
    if scale:
        transform["scale"] = list(scale)
    return {"id": nid(), "name": name, "transform": transform, "components": list(components),
            "children": list(children)}


def character_equipment(player):
    """Player/Model as the model's holder, and Player/Equipment with the applier. A record's
    template holds the authored model where it stood on the player (its place, size and
    clips), so the holder stands at the player's origin."""
    model = next(c for c in player["children"] if c["name"] == "Model")
    model["transform"] = {"position": [0, 0, 0]}
    model["components"] = []
    model["children"] = []
    nid = Ids(69000, 69010)
    abilities = empty(nid, "Abilities")
    equipment = empty(nid, "Equipment", children=[abilities])
    equipment["components"] = [{"id": nid(), "type": "CharacterDataApplier", "fields": {
        "_abilityHolder": {"ref": abilities["id"]}, "_prefabParent": {"ref": model["id"]}}}]
    player["children"] = [c for c in player["children"] if c["name"] != "Equipment"] + [equipment]
    return player


def ink_pet_holder(player_id):
    """The ink pet of the run, switched on at the play press (the scene is loaded again
    after every run); beside the menu its menu display stands instead."""
    nid = Ids(69010, 69030)
    model = empty(nid, "Model", scale=(1.15, 1.15, 1))
    abilities = empty(nid, "Abilities")
    ink_pet = empty(nid, "InkPet", pos=(-1, 5.4, 0), children=[model, abilities])
    ink_pet["active"] = False
    ink_pet["components"] = [
        {"id": nid(), "type": "InkPetDataApplier", "fields": {
            "_abilityHolder": {"ref": abilities["id"]}, "_prefabParent": {"ref": model["id"]}}},
        {"id": nid(), "type": "PetSmoothFollow", "fields": {
            # Held closer than the pet, so the two never crowd each other behind the character.
            "_targetTransform": {"ref": player_id}, "_targetOffset": [-1, 4.4], "xSmoothTime": 0.25,
            "ySmoothTime": 0.4, "maxXDistance": 1.5, "maxYDistance": 1.5}},
    ]
    holder = empty(nid, "InkPetHolder", children=[ink_pet])
    holder["components"] = [{"id": nid(), "type": "Tolvane.StateManagement.ActivateOnState", "fields": {
        "_state": STATE_GAME, "_targetGO": {"ref": ink_pet["id"]}}}]
    return holder


RIDE_AT = (0, -0.9, 0)
RIDE_SCALE = (2.4, 2.4, 1)


def mount_ride(player):
    """Player/Mount/Ride: the run's mount applier, under the player so its ride moves with
    the character, as the bike and the jet do."""
    nid = Ids(69020, 69030)
    abilities = empty(nid, "Abilities")
    # The mount models stand on their own origin at the menu's size: under the feet, at the
    # runner's scale, they read as ridden.
    ride = empty(nid, "Ride", pos=RIDE_AT, scale=RIDE_SCALE, children=[abilities])
    ride["active"] = False
    ride["components"] = [{"id": nid(), "type": "MountDataApplier", "fields": {
        "_abilityHolder": {"ref": abilities["id"]}, "_prefabParent": {"ref": ride["id"]}}}]
    mount = empty(nid, "Mount", children=[ride])
    mount["components"] = [{"id": nid(), "type": "Tolvane.StateManagement.ActivateOnState", "fields": {
        "_state": STATE_GAME, "_targetGO": {"ref": ride["id"]}}}]
    player["children"] = [c for c in player["children"] if c["name"] != "Mount"] + [mount]
    return player


def main():
    source = SCENE.read_text()
    scene = json.loads(source)
    player = next(o for o in scene["objects"] if o["name"] == "Player")
    source = put_root(source, mount_ride(character_equipment(player)))
    source = put_root(source, ink_pet_holder(player["id"]))
    SCENE.write_text(source)
    json.loads(SCENE.read_text())


if __name__ == "__main__":
    main()
